#pragma once
// The one place that includes OpenGL: desktop GL 3.3 core through libepoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser build. Shaders are written in the common part of GLSL 3.30 and
// GLSL ES 3.00, without a version line; ShaderSource adds the one this build needs.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr std::string_view kShaderPreamble = "#version 330 core\n";
#endif

// `body` prefixed with this build's version line (and, for GLSL ES, default precisions).
inline std::string ShaderSource(std::string_view body) {
  std::string source(kShaderPreamble);
  source += body;
  return source;
}

}  // namespace engine::gl

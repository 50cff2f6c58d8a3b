/*
 * Compiles two shader stages, links them into a program and owns the result. Every failure path
 * frees the GL objects made so far before it throws, since the destructor does not run for an
 * object whose constructor threw.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/gl/GlApi.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view body) {
  std::string source = gl::ShaderSource(body);
  // Points into source, which must live until glShaderSource has copied it.
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    // The driver cuts a longer log to fit and ends it with a null character.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
  GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody);
  } catch (...) {
    // The vertex stage already compiled and would leak if the fragment stage fails.
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw std::runtime_error(std::string(name) + " program does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Gives -1 for a name the linked program does not use, which the glUniform calls silently ignore.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine

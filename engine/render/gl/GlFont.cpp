/*
 * Uploads a baked atlas as a single-channel texture and owns that texture until destruction, so a
 * GL context must be current at both ends.
 */
#include "engine/render/gl/GlFont.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

GlFont::GlFont(FontAtlas atlas) : atlas_(std::move(atlas)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_.GetPixels().data());
  // There are no mipmaps, and GL's default minifying filter would need them to sample the texture
  // at all.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // glTexImage2D has copied the pixels by now.
  atlas_.ReleasePixels();
}

GlFont::~GlFont() { glDeleteTextures(1, &texture_); }

}  // namespace engine

/*
 * Draws one frame in layers: clear, world, world-space texts, then the UI, each over the one
 * before. The font cache is shared by the text and UI parts and outlives them.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlWorldRenderer.h"
#include "engine/render/gl/GlWorldText.h"
#include "engine/core/World.h"
#include "engine/ui/WorldTexts.h"

namespace engine {

GlRenderer::GlRenderer(const FrameOptions& frameOptions)
    : frameOptions_(frameOptions), world_(std::make_unique<GlWorldRenderer>()), ui_(std::make_unique<GlUiRenderer>(fonts_)) {}

// Defined here, where the types behind the unique_ptr members are complete.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Draw(World& world, int drawableWidth, int drawableHeight) {
  FrameDescription frame = FrameBuilder::Build(world, frameOptions_);
  WorldTexts::Add(world, frame.texts);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_->Draw(frame, drawableWidth, drawableHeight);
  // Made only once a frame has texts, which spares baking the bold face for worlds without any. If
  // the world has no bold face yet, the next frame with texts asks again.
  if (!worldText_ && !frame.texts.empty()) {
    if (const GlFont* bold = fonts_.Get(world, FontStyle::Bold)) worldText_ = std::make_unique<GlWorldText>(*bold);
  }
  if (worldText_) worldText_->Draw(frame);
  ui_->Draw(world);
}

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace VelkGames {

// Leaves room at the bottom of a panel for the banner: the content area ends where the banner
// strip begins, following every banner height change while enabled.
class PanelResizer : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> banner;
  engine::Ref<engine::Canvas> canvasScaler;

  // height: the banner's height in screen pixels.
  void SetBannerHeight(int32_t height);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace VelkGames

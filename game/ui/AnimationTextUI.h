#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace VelkGames {

// Counts numbers on labels and fills bars over time. The static forms run on one shared
// carrier that survives scene loads; the local forms on the instance they are called on.
class AnimationTextUI : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  // The shared carrier of this world, made on first use.
  static AnimationTextUI& GetAnimationTextUI(engine::World& world);

  static void WriteValue(engine::Text& textObj, std::string fronText, std::string backText, int32_t startText,
                         int32_t endText, float time, Callback onComplited);
  static void WriteValue(engine::Image& image, float startValue, float endValue, float time, Callback onComplited);
  void WriteValueLocal(engine::Text& textObj, std::string fronText, std::string backText, int32_t startText,
                       int32_t endText, float time, Callback onComplited);
  void WriteValueLocal(engine::Image& image, float startValue, float endValue, float time, Callback onComplited);

  engine::Routine AnimateWriteValue(engine::Ref<engine::Text> textObj, std::string fronText, std::string backText,
                                    int32_t startText, int32_t endText, float time, Callback onComplited);
  engine::Routine AnimateSliderFillAmount(engine::Ref<engine::Image> image, float startValue, float endValue,
                                          float time, Callback onComplited);

 private:
  static engine::Ref<AnimationTextUI> animationTextUI;
};

}  // namespace VelkGames

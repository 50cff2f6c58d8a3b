/*
 * Counts a label's number or fills an image over a set time, with a coroutine that writes one
 * interpolated value a frame. The static calls find or create the carrier for the target's world
 * and hand over to its local forms, which start the routine. A routine holds its target through a
 * Ref and ends without calling back if the target goes away; otherwise it writes the exact end
 * value and then calls onComplited.
 */
#include "game/ui/AnimationTextUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VelkGames {

engine::Ref<AnimationTextUI> AnimationTextUI::animationTextUI;

AnimationTextUI& AnimationTextUI::GetAnimationTextUI(engine::World& world) {
  // A carrier of another world (a finished test, a restarted game) counts as gone.
  if (!animationTextUI || &animationTextUI->GetWorld() != &world) {
    engine::GameObject& carrier = world.CreateGameObject("AnimationTextUI");
    animationTextUI = &carrier.AddComponent<AnimationTextUI>();
    world.DontDestroyOnLoad(carrier);
  }
  return *animationTextUI;
}

void AnimationTextUI::WriteValue(engine::Text& textObj, std::string fronText, std::string backText,
                                 int32_t startText, int32_t endText, float time, Callback onComplited) {
  GetAnimationTextUI(textObj.GetWorld())
      .WriteValueLocal(textObj, std::move(fronText), std::move(backText), startText, endText, time,
                       std::move(onComplited));
}

void AnimationTextUI::WriteValue(engine::Image& image, float startValue, float endValue, float time,
                                 Callback onComplited) {
  GetAnimationTextUI(image.GetWorld()).WriteValueLocal(image, startValue, endValue, time, std::move(onComplited));
}

void AnimationTextUI::WriteValueLocal(engine::Text& textObj, std::string fronText, std::string backText,
                                      int32_t startText, int32_t endText, float time, Callback onComplited) {
  StartRoutine(AnimateWriteValue(&textObj, std::move(fronText), std::move(backText), startText, endText, time,
                                 std::move(onComplited)));
}

void AnimationTextUI::WriteValueLocal(engine::Image& image, float startValue, float endValue, float time,
                                      Callback onComplited) {
  StartRoutine(AnimateSliderFillAmount(&image, startValue, endValue, time, std::move(onComplited)));
}

// The strings and the callback are taken by value because the routine outlives the call that
// started it; references to the caller's objects could dangle after the first wait.
engine::Routine AnimationTextUI::AnimateWriteValue(engine::Ref<engine::Text> textObj, std::string fronText,
                                                   std::string backText, int32_t startText, int32_t endText,
                                                   float time, Callback onComplited) {
  float cTime = 0.0f;
  const engine::WaitEndOfFrame endOfFrame;
  while (cTime <= time && textObj) {
    float t = std::clamp(cTime / time, 0.0f, 1.0f);
    float start = static_cast<float>(startText);
    // The cast drops the fraction: counting from 0 to 10 over 2 seconds, t is 0.25 after half a
    // second and 2.5 shows as 2.
    auto shown = static_cast<int32_t>(start + t * (static_cast<float>(endText) - start));
    textObj->SetText(fronText + std::to_string(shown) + backText);
    // A stopped clock gives a zero deltaTime, which holds the count where it is until time runs
    // again.
    cTime += GetTime().deltaTime;
    co_await endOfFrame;
  }
  // The label may have gone during the last wait, so it is tested again before the final write.
  if (!textObj) co_return;
  // Frames seldom land exactly on the end time, so the final number is written outright.
  textObj->SetText(fronText + std::to_string(endText) + backText);
  if (onComplited) onComplited();
}

engine::Routine AnimationTextUI::AnimateSliderFillAmount(engine::Ref<engine::Image> image, float startValue,
                                                         float endValue, float time, Callback onComplited) {
  float cTime = 0.0f;
  const engine::WaitEndOfFrame endOfFrame;
  while (cTime <= time && image) {
    // From 0.2 to 0.8 over one second, the fill is 0.5 after half a second.
    image->SetFillAmount(startValue + std::clamp(cTime / time, 0.0f, 1.0f) * (endValue - startValue));
    cTime += GetTime().deltaTime;
    co_await endOfFrame;
  }
  if (!image) co_return;
  image->SetFillAmount(endValue);
  if (onComplited) onComplited();
}

}  // namespace VelkGames

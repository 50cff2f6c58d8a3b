#pragma once
#include <cstdint>
#include <string>

#include "engine/data/EnumCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<ImageType> {
  static constexpr const char* kNames[] = {"simple", "filled", "sliced"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* kNames[] = {"horizontal", "vertical", "radial360"};
};

// A sprite on a canvas, tinted by its colour (white without a sprite). A filled image shows the
// fillAmount part of it, growing from fillOrigin (0 = left / bottom / top for horizontal,
// vertical, radial; 1 = the opposite side); a sliced one stretches its sprite around the border.
class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}

  const std::string& GetSprite() const { return sprite_; }  // asset path, empty for none
  void SetSprite(std::string spritePath) { sprite_ = std::move(spritePath); }
  ImageType GetType() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float GetFillAmount() const { return fillAmount_; }
  // Kept within 0..1; a value that is not a number (say 0 / 0 from a caller) counts as 0.
  void SetFillAmount(float amount);

  void Fields(FieldVisitor& visitor) override;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int32_t fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
};

}  // namespace engine

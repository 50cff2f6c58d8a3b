#pragma once
#include <cstdint>
#include <string>

#include "engine/data/EnumCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };
template <>
struct EnumNames<TextAlignment> {
  static constexpr const char* kNames[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
};
template <>
struct EnumNames<FontStyle> {
  static constexpr const char* kNames[] = {"normal", "bold"};
};

// A text label. Labels let the pointer through unless made a raycast target, so a caption
// never takes a click meant for what lies beneath it. An outline (drawn when its colour is not
// fully transparent) keeps a label readable over a busy 3D scene.
class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int GetFontSize() const { return fontSize_; }  // canvas units
  void SetFontSize(int size) { fontSize_ = size; }
  TextAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  Color GetOutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& color) { outlineColor_ = color; }
  bool HasOutline() const { return outlineColor_.a > 0.0f; }

  void Fields(FieldVisitor& visitor) override;

 private:
  std::string text_;
  int32_t fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  FontStyle fontStyle_ = FontStyle::Normal;
  Color outlineColor_ = Color::Clear();
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label. Labels let the pointer through unless made a raycast target, so a caption
// never takes a click meant for what lies beneath it.
class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int GetFontSize() const { return fontSize_; }  // canvas units
  void SetFontSize(int size) { fontSize_ = size; }
  TextAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  void Fields(FieldVisitor& visitor) override;

 private:
  std::string text_;
  int32_t fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/input/PointerSource.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

struct ScriptedPointerEvent {
  uint64_t frame = 0;  // the frame whose sample first sees the event
  PointerAction action = PointerAction::Move;
  Vector2 position{0.0f};  // pixels, bottom-left origin
};

// Pointer input from a list of timed events: headless runs, tests and the autoplay client.
// Every press and release is seen by at least one frame: when a frame's events would press and
// release again, the second edge waits for the next frame, so a quick tap is never lost.
class ScriptedPointer final : public PointerSource {
 public:
  ScriptedPointer() = default;
  explicit ScriptedPointer(std::vector<ScriptedPointerEvent> events);

  // One event a line: "<frame> down|move|up <x> <y>"; blank lines and lines starting with '#'
  // are skipped. Frames may not go back. Throws DataError naming the line number and text.
  static std::vector<ScriptedPointerEvent> Parse(std::string_view text, std::string_view sourceName = "pointer script");
  static std::vector<ScriptedPointerEvent> LoadFile(const std::filesystem::path& path);

  void Add(const ScriptedPointerEvent& event);  // kept in frame order, after events of the same frame

  // Immediate use, seen by the next sample.
  void Press(float x, float y);
  void MoveTo(float x, float y);
  void Release();

  bool IsPressed() const { return current_.pressed; }
  bool HasPendingEvents() const { return !events_.empty(); }

  PointerSample Sample(uint64_t frame) override;

 private:
  void AddNow(PointerAction action, Vector2 position);

  std::deque<ScriptedPointerEvent> events_;  // not yet applied, in frame order
  uint64_t lastSampledFrame_ = 0;
  PointerSample current_;
};

}  // namespace engine

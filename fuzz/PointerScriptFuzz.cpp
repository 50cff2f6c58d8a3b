// Reads arbitrary text as a pointer script. Bad text must end in DataError; a good script's
// events keep their frame order, finite positions and their written form, and a pointer fed
// with them takes every one within two samples per event.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/DataError.h"
#include "engine/input/ScriptedPointer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string Written(const std::vector<engine::ScriptedPointerEvent>& events) {
  static const char* const kActions[] = {"down", "move", "up"};
  std::string text;
  for (const engine::ScriptedPointerEvent& event : events) {
    char number[64];
    text += std::to_string(event.frame) + " " + kActions[static_cast<int>(event.action)];
    for (float coordinate : {event.position.x, event.position.y}) {
      *std::to_chars(number, number + sizeof number - 1, coordinate).ptr = '\0';
      text += std::string(" ") + number;
    }
    text += "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptedPointerEvent> events;
  try {
    events = engine::ScriptedPointer::Parse(text);
  } catch (const engine::DataError&) {
    return 0;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    Check(std::isfinite(events[i].position.x) && std::isfinite(events[i].position.y));
    Check(i == 0 || events[i - 1].frame <= events[i].frame);
  }
  std::vector<engine::ScriptedPointerEvent> again = engine::ScriptedPointer::Parse(Written(events));
  Check(again.size() == events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    Check(again[i].frame == events[i].frame && again[i].action == events[i].action &&
          again[i].position == events[i].position);
  }

  engine::ScriptedPointer pointer(events);
  uint64_t frame = 0;
  size_t samples = 0;
  for (const engine::ScriptedPointerEvent& event : events) {
    frame = std::max(frame + 1, event.frame);
    pointer.Sample(frame);
    ++samples;
  }
  while (pointer.HasPendingEvents() && samples <= 2 * events.size() + 2) {
    pointer.Sample(++frame);
    ++samples;
  }
  Check(!pointer.HasPendingEvents());
  return 0;
}

/*
 * Keeps a queue of pointer events in frame order and replays it one sample at a time. Events come
 * from parsed text, from Add, or from Press, MoveTo and Release, which stamp the frame after the
 * last sampled one. Sample takes the due events off the front and folds them into current_, which
 * persists between frames.
 */
#include "engine/input/ScriptedPointer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/data/DataError.h"

namespace engine {
namespace {

// The words are views into line and live only as long as its text. Runs of blanks give no empty
// words, so Parse can call front() on the first one.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, value);
  // The whole word must be used up: "12x" stops at 'x' and fails, as does a value too large for T.
  return error == std::errc() && ptr == end;
}

bool ParseCoordinate(std::string_view word, float& value) {
  std::optional<float> parsed = ParseFloat(word);
  if (!parsed || !std::isfinite(*parsed)) return false;
  value = *parsed;
  return true;
}

bool ParseAction(std::string_view word, PointerAction& action) {
  if (word == "down") {
    action = PointerAction::Down;
  } else if (word == "move") {
    action = PointerAction::Move;
  } else if (word == "up") {
    action = PointerAction::Up;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Going through Add puts the events in frame order, whatever order they are given in.
ScriptedPointer::ScriptedPointer(std::vector<ScriptedPointerEvent> events) {
  for (const ScriptedPointerEvent& event : events) Add(event);
}

std::vector<ScriptedPointerEvent> ScriptedPointer::Parse(std::string_view text, std::string_view sourceName) {
  std::vector<ScriptedPointerEvent> events;
  size_t lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline ends at the text's end; start then passes text.size() and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // LoadFile reads in binary, so files with CRLF line ends still carry the '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    auto words = SplitWords(line);
    if (words.empty() || words[0].front() == '#') continue;
    auto fail = [&](const std::string& problem) {
      std::ostringstream message;
      message << sourceName << ", line " << lineNumber << ": " << problem << ": '" << line << "'";
      throw DataError(message.str());
    };
    ScriptedPointerEvent event;
    // fail always throws, so the indexing below runs only with four words present.
    if (words.size() != 4) fail("expected '<frame> down|move|up <x> <y>'");
    if (!ParseNumber(words[0], event.frame)) fail("the frame is not a whole number of 0 or more");
    if (!ParseAction(words[1], event.action)) fail("the action is not down, move or up");
    if (!ParseCoordinate(words[2], event.position.x) || !ParseCoordinate(words[3], event.position.y))
      fail("a position is not a number");
    if (!events.empty() && event.frame < events.back().frame) fail("the frame is before the previous line's");
    events.push_back(event);
  }
  return events;
}

std::vector<ScriptedPointerEvent> ScriptedPointer::LoadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw DataError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path.string());
}

void ScriptedPointer::Add(const ScriptedPointerEvent& event) {
  // upper_bound finds the place after equal frames: adding 5 to 3, 5, 5, 8 inserts just before the
  // 8, so same-frame events keep the order they were added in.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                             [](uint64_t frame, const ScriptedPointerEvent& e) { return frame < e.frame; });
  events_.insert(at, event);
}

void ScriptedPointer::AddNow(PointerAction action, Vector2 position) {
  Add({lastSampledFrame_ + 1, action, position});
}

void ScriptedPointer::Press(float x, float y) { AddNow(PointerAction::Down, {x, y}); }
void ScriptedPointer::MoveTo(float x, float y) { AddNow(PointerAction::Move, {x, y}); }
// Lifts where the pointer will be by the next frame.
void ScriptedPointer::Release() {
  // Queued events count as well: after Press(10, 20) and MoveTo(30, 40) with no sample between,
  // the lift is at (30, 40).
  Vector2 position = current_.position;
  for (const ScriptedPointerEvent& event : events_) {
    if (event.frame > lastSampledFrame_ + 1) break;
    position = event.position;
  }
  AddNow(PointerAction::Up, position);
}

PointerSample ScriptedPointer::Sample(uint64_t frame) {
  lastSampledFrame_ = frame;
  bool changed = false;
  // The comparison is <= so that events of skipped frames, and an edge held back earlier, are
  // still applied.
  while (!events_.empty() && events_.front().frame <= frame) {
    const ScriptedPointerEvent& event = events_.front();
    // A move keeps the current pressed state, so it never makes an edge.
    bool pressed = event.action == PointerAction::Down ? true
                   : event.action == PointerAction::Up ? false
                                                       : current_.pressed;
    if (pressed != current_.pressed) {
      // With down, move and up all at frame 5, sample 5 applies the down and the move and stops at
      // the up, which stays queued for sample 6.
      if (changed) break;  // a second edge in one frame would cancel the first
      changed = true;
    }
    current_.pressed = pressed;
    current_.position = event.position;
    // event refers to the front element, so it must be copied into current_ before this.
    events_.pop_front();
  }
  return current_;
}

}  // namespace engine

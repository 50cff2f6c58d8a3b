/*
 * Writes each line to standard error, unless the echo is off, and copies it to the registered
 * captures. A capture joins the shared list when constructed and leaves it when destroyed, so the
 * list holds plain pointers without owning them.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
  // A function-local static exists from its first use, so static constructors elsewhere can
  // already log.
  static std::vector<LogCapture*> captures;
  return captures;
}
// A window's world is built on a worker thread while the main thread opens the window.
std::mutex& WriteLock() {
  static std::mutex lock;
  return lock;
}
bool& EchoToStderr() {
  static bool echo = true;
  return echo;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
  std::lock_guard<std::mutex> hold(WriteLock());
  if (EchoToStderr()) std::cerr << Prefix(level) << text << '\n';
  // Captures get the bare text and the level, without the prefix.
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, text});
}

void Log::SetEchoToStderr(bool echo) { EchoToStderr() = echo; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& all = Captures();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  // Counts lines, not occurrences: "a a" counts once for "a". An empty fragment matches every
  // line.
  return std::count_if(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace engine

#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Lines go to standard error and to every live LogCapture.
class Log {
 public:
  template <class... Args>
  static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
  template <class... Args>
  static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
  template <class... Args>
  static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

  static void Write(LogLevel level, std::string text);
  // Headless benchmarks and tools may silence standard error; captures still see every line.
  static void SetEchoToStderr(bool echo);

 private:
  template <class... Args>
  static std::string Join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

// Collects log lines for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine

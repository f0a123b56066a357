#pragma once
// Debug log: debug, warning and error lines through spdlog. Tests capture what is written with LogCapture.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view message);
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...)); }
/// Lines below this level are not printed (they are still captured).
void SetConsoleLevel(LogLevel level);
/// What every console line begins with ("vantor" by default; "vantor run" while that command runs).
void SetConsolePrefix(std::string prefix);
/// Silences the console entirely (for headless runs that print JSON).
void SetConsoleEnabled(bool enabled);
}  // namespace Log

/// One written log line.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// While alive, records every line written to the log (nested captures each see every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  /// True if some line at `level` contains `fragment`.
  bool Contains(std::string_view fragment, LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine

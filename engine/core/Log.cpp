/*
 * Sends each log line first to the living LogCapture objects and then, unless silenced, to a
 * console logger on stderr. Both share one LogState, which holds the logger, the prefix and the
 * list of captures. A capture adds itself to that list when constructed and leaves it when
 * destroyed.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("vantor");
  std::vector<LogCapture*> captures;
  bool enabled = true;
  std::string prefix = "vantor";
  LogState() {
    // Prints the bare message, since Write composes the prefix itself.
    console->set_pattern("%v");
    // Debug lines stay off the console until SetConsoleLevel lowers this.
    console->set_level(spdlog::level::info);
  }
};

// Built on first use, so logging works during static initialisation, and the logger's name is
// registered with spdlog just once.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // Captures come before the enabled check and the console level, so a silenced console does not
  // hide lines from them.
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
  if (!state.enabled) return;
  // One line, one prefix: "vantor run: the level ..."; warnings and debug lines say what they are.
  switch (level) {
    case LogLevel::Error: state.console->log(ToSpd(level), "{}: {}", state.prefix, message); break;
    case LogLevel::Warning: state.console->log(ToSpd(level), "{}: warning: {}", state.prefix, message); break;
    case LogLevel::Debug: state.console->log(ToSpd(level), "{}: debug: {}", state.prefix, message); break;
  }
}

void SetConsolePrefix(std::string prefix) { State().prefix = std::move(prefix); }

void SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }
void SetConsoleEnabled(bool enabled) { State().enabled = enabled; }

}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }

// The list holds plain pointers, so a capture must be gone from it before its memory is.
LogCapture::~LogCapture() {
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

// Matches at any level; the search is case-sensitive, and an empty fragment matches any line.
bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine

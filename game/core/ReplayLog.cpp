/*
 * Writes and reads a recorded run as JSON lines linked by a running hash. On the writing side each
 * line goes through Seal, which advances the chain and appends the check. Read recomputes the same
 * chain from zero over each line without its check, so both sides must serialise a body to
 * identical text. One Writer serves one recording, since its chain and command count carry on from
 * call to call.
 */
#include "game/core/ReplayLog.hpp"

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Vantor {

namespace {

using json = nlohmann::ordered_json;  // the check covers the text as written, so key order is kept
constexpr const char* kFormat = "vantor-replay";

// FNV-1a over the previous line's check and this line's body: a changed, moved or missing line breaks the chain.
uint64_t Chain(uint64_t previous, const std::string& body) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  // Feeds the previous check low byte first by shifting, so the result doesn't depend on the
  // machine's byte order.
  for (int shift = 0; shift < 64; shift += 8) mix(static_cast<unsigned char>(previous >> shift));
  for (char c : body) mix(static_cast<unsigned char>(c));
  return hash;
}

std::string Hex(uint64_t value) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed, so 1 becomes
  // "0000000000000001".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string At(int line, const std::string& why) { return "line " + std::to_string(line) + ": " + why; }

}  // namespace

std::string ReplayLog::Writer::Seal(const std::string& body) {
  json line = json::parse(body);
  chain_ = Chain(chain_, line.dump());  // as the reader will see it once the check is taken off
  line["check"] = Hex(chain_);
  return line.dump();
}

std::string ReplayLog::Writer::Header(const ReplayLog::Header& header) {
  json line = {{"format", kFormat},
               {"level", header.level},
               {"version", header.version},
               {"seed", header.seed ? json(*header.seed) : json(nullptr)},
               {"maxSeconds", header.maxSeconds}};
  return Seal(line.dump());
}

std::string ReplayLog::Writer::Command(const PlayerCommand& command, int frame) {
  // End writes this count, and Read compares it with the entries it collected.
  ++commands_;
  return Seal(PlayerCommands::ToJsonLine(command, frame));
}

std::string ReplayLog::Writer::End(long frames) {
  json line = {{"end", true}, {"frames", frames}, {"commands", commands_}};
  return Seal(line.dump());
}

bool ReplayLog::Read(const std::string& text, Recording& recording, std::string& error) {
  // Filled locally and moved out only at the end, so a failed read leaves the caller's recording
  // as it was.
  Recording read;
  uint64_t chain = 0;
  int number = 0;
  bool ended = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (ended) {
      error = At(number, "a line after the end line");
      return false;
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the next test.
    json parsed = json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("check") || !parsed["check"].is_string()) {
      error = At(number, "not a line of a recording (cut short or edited)");
      return false;
    }
    // Copied before the erase, which destroys the stored string.
    const std::string check = parsed["check"].get<std::string>();
    parsed.erase("check");
    const std::string body = parsed.dump();
    chain = Chain(chain, body);
    if (check != Hex(chain)) {
      error = At(number, "its check does not match: the line was edited, or lines were dropped or moved");
      return false;
    }
    if (number == 1) {
      // Indexing a missing key inserts null, which fails is_string; body was already dumped, so
      // the check isn't affected.
      if (parsed.value("format", "") != kFormat || !parsed["level"].is_string() || !parsed["version"].is_string()) {
        error = At(number, "not the header of a recording");
        return false;
      }
      read.header.level = parsed["level"].get<std::string>();
      read.header.version = parsed["version"].get<std::string>();
      // A null seed leaves the optional empty, which keeps "no seed" distinct from seed 0.
      if (parsed["seed"].is_number_unsigned()) read.header.seed = parsed["seed"].get<uint64_t>();
      read.header.maxSeconds = parsed.value("maxSeconds", 0.0);
      continue;
    }
    if (parsed.contains("end")) {
      // A missing count becomes -1, which no entry count can equal, so the line is refused.
      const int commands = parsed.value("commands", -1);
      if (commands != static_cast<int>(read.entries.size())) {
        error = At(number, "the end line counts " + std::to_string(commands) + " commands, the file holds " +
                               std::to_string(read.entries.size()));
        return false;
      }
      read.frames = parsed.value("frames", 0L);
      ended = true;
      continue;
    }
    Entry entry;
    if (!PlayerCommands::FromJsonLine(body, entry.command, entry.frame)) {
      error = At(number, "not a player command");
      return false;
    }
    // Equal frames pass, as several commands may share one: 120 after 120 is accepted, 119 after
    // 120 is refused.
    if (!read.entries.empty() && entry.frame < read.entries.back().frame) {
      error = At(number, "frame " + std::to_string(entry.frame) + " comes after frame " +
                             std::to_string(read.entries.back().frame));
      return false;
    }
    read.entries.push_back(entry);
  }
  if (number == 0) {
    error = At(1, "the file is empty");
    return false;
  }
  if (!ended) {
    error = At(number + 1, "the file ends before its end line (cut short)");
    return false;
  }
  recording = std::move(read);
  return true;
}

}  // namespace Vantor

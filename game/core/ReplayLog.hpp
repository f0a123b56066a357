#pragma once
// The file of a recorded run, as JSON lines: a header (the level, the program version, the seed and the run's time
// limit), one line per player command the game took, with the frame it was taken after, and an end line with the
// frame count. Every line carries a check chained to the line before it, so a line edited, dropped, moved or cut
// short is found at its own line number, and a file without its end line is known to be truncated.
//
// This class only makes and reads the text; the caller reads and writes the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/PlayerCommands.hpp"

namespace Vantor {

class ReplayLog {
 public:
  struct Header {
    std::string level;
    std::string version;
    std::optional<uint64_t> seed;  // none: the shared generator's own start
    double maxSeconds = 0;         // game time after which the run stopped as a timeout
  };
  struct Entry {
    int frame = 0;  // frames stepped when the command was taken
    PlayerCommand command;
  };
  /// A whole recording as read back.
  struct Recording {
    Header header;
    std::vector<Entry> entries;  // in the order taken; frames never go back
    long frames = 0;             // frames the recorded run stepped
  };

  /// Makes the lines of one recording in order: Header first, then Command for each command, then End.
  class Writer {
   public:
    std::string Header(const ReplayLog::Header& header);
    std::string Command(const PlayerCommand& command, int frame);
    std::string End(long frames);

   private:
    std::string Seal(const std::string& body);
    uint64_t chain_ = 0;
    int commands_ = 0;
  };

  /// Reads a recording from the whole text of its file. False with `error` = "line N: why" at the first bad line.
  static bool Read(const std::string& text, Recording& recording, std::string& error);
};

}  // namespace Vantor

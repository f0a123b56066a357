// A headless `vantor run` never stops at a tutorial card: Level01 opens cards at its first waves, and with nobody to
// close one, game time would stand still and the run would never end. The player's stored hint setting, on or never
// set, changes nothing in the run (the same trace, byte for byte) and is not written by it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/RunBinary.hpp"

namespace {

namespace fs = std::filesystem;

struct Folder {
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / ("vantor-cards-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// The binary with a hard stop: a run that stalls fails here rather than holding the suite up.
testsupport::ProgramOutcome Vantor(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"120", VANTOR_BINARY, "--data", VANTOR_DATA_DIR};
  all.insert(all.end(), args.begin(), args.end());
  return testsupport::RunProgram("timeout", all);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HeadlessCards, ARunEndsWhateverTheStoredHintSettingAndLeavesItAsItWas) {
  struct Case {
    const char* name;
    bool storeHintsOn;  // false: the key was never set (a new player, whose hints are on)
  };
  std::string firstTrace;
  for (const Case& c : {Case{"never-set", false}, Case{"on", true}}) {
    SCOPED_TRACE(c.name);
    Folder save(c.name);
    const std::string dir = save.path.string();
    if (c.storeHintsOn) {
      ASSERT_EQ(Vantor({"--save-dir", dir, "prefs", "set", "Hints", "0", "--int"}).exitCode, 0);
    }
    const std::string listedBefore = Vantor({"--save-dir", dir, "prefs", "list"}).out;

    const fs::path trace = save.path / "trace.jsonl";
    const testsupport::ProgramOutcome run = Vantor(
        {"--save-dir", dir, "run", "--level", "Level01", "--seed", "3", "--json", "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << "124 is the hard stop: the run stalled\n" << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);  // --json: the summary is the one line
    EXPECT_EQ(summary["outcome"], "lost") << "nobody builds: every wave comes, none waits behind a card";
    EXPECT_GE(summary["wavesStarted"], 3) << "past the waves whose cards open first";

    EXPECT_EQ(Vantor({"--save-dir", dir, "prefs", "list"}).out, listedBefore)
        << "the run writes neither a hint setting nor a seen mark";

    const std::string text = ReadFile(trace);
    ASSERT_FALSE(text.empty());
    if (firstTrace.empty())
      firstTrace = text;
    else
      EXPECT_EQ(text, firstTrace) << "the stored setting reaches no headless run";
  }
}

}  // namespace

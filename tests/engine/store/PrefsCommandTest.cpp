// `vantor prefs`: the support tool reads and edits the same file the game keeps its progress in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunBinary.hpp"
#include "StoreTestFiles.hpp"
#include "engine/store/PlayerPrefs.hpp"

using namespace engine;

namespace {

using Outcome = testsupport::ProgramOutcome;

// Each test gets its own save folder, and each Run is a separate process, so values pass between
// runs only through the file.
class PrefsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef VANTOR_BINARY
    binary_ = VANTOR_BINARY;
#endif
    if (binary_.empty() || !std::filesystem::exists(binary_)) GTEST_SKIP() << "the vantor binary is not built";
  }
  // Needed because a test may open the store in this process as well.
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  Outcome Run(const std::vector<std::string>& args) {
    // The folder option goes before the command, as in `--save-dir DIR prefs set a 1`.
    std::vector<std::string> command = {"--save-dir", dir.path().string(), "prefs"};
    command.insert(command.end(), args.begin(), args.end());
    return testsupport::RunProgram(binary_, command);
  }

  store_test::TempDir dir;
  std::string binary_;
};

// Any failing exit code (the command-line parser picks its own).
constexpr int kRefused = -2;

TEST_F(PrefsCommandTest, EditsTheFileTheGameReads) {
  // The steps run in order on one store, so later ones depend on earlier ones. Exit code 1 means
  // the key is absent, 2 that the value does not fit the key's type. The final list puts "it's"
  // last, as capitals sort before small letters, and shows a line break as \n to keep one entry
  // per line.
  struct Step {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  } steps[] = {
      {{"list"}, 0, ""},
      {{"set", "Level01Stars", "3"}, 0, "Level01Stars\tint\t3\n"},          // a new key takes its value's type
      {{"set", "Music", "0.75"}, 0, "Music\tfloat\t0.75\n"},
      {{"set", "SelectedHero", "Hine"}, 0, "SelectedHero\ttext\tHine\n"},
      {{"set", "Consumable", "-5"}, 0, "Consumable\tint\t-5\n"},
      {{"set", "Level01Stars", "lots"}, 2, ""},                              // an existing key keeps its type
      {{"set", "Level01Stars", "2.5"}, 2, ""},
      {{"set", "Level02Stars", "1", "--text"}, 0, "Level02Stars\ttext\t1\n"},
      {{"set", "Music", "1", "--int", "--float"}, kRefused, ""},             // one type flag at most
      {{"set", "it's \"odd\"", "two\nlines"}, 0, "it's \"odd\"\ttext\ttwo\\nlines\n"},
      {{"get", "Music"}, 0, "0.75\n"},
      {{"get", "Absent"}, 1, ""},
      {{"delete", "Consumable"}, 0, ""},
      {{"delete", "Consumable"}, 1, ""},
      {{"list"}, 0,
       "Level01Stars\tint\t3\nLevel02Stars\ttext\t1\nMusic\tfloat\t0.75\nSelectedHero\ttext\tHine\n"
       "it's \"odd\"\ttext\ttwo\\nlines\n"},
  };
  for (const Step& step : steps) {
    std::string line;
    for (const auto& arg : step.args) line += arg + " ";
    // Names the failing command, since all steps share the same checks.
    SCOPED_TRACE(line);
    const Outcome outcome = Run(step.args);
    if (step.exitCode == kRefused) {
      EXPECT_GT(outcome.exitCode, 0);
    } else {
      EXPECT_EQ(outcome.exitCode, step.exitCode);
    }
    // Compared in full, so a refused step must leave this output empty.
    EXPECT_EQ(outcome.out, step.out);
  }
  // Reads the file through the game's own API after the tool has ended. The real line break in
  // "two\nlines" shows that the escape belongs to the listing, not to the stored value.
  ASSERT_TRUE(PlayerPrefs::OpenDefault(dir.path())) << PlayerPrefs::LastOpenProblem();
  EXPECT_EQ(PlayerPrefs::GetInt("Level01Stars"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("it's \"odd\""), "two\nlines");
  EXPECT_FALSE(PlayerPrefs::HasKey("Consumable"));
}

TEST_F(PrefsCommandTest, DamagedFileIsKeptAsideAndTheToolGoesOnWithAFreshStore) {
  // The name has to be the store's own file name, or the tool would not meet the damaged file.
  store_test::WriteBytes(dir / std::string(PlayerPrefs::kFileName), "not a store at all");
  const Outcome outcome = Run({"set", "a", "1"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(dir.FilesStartingWith("prefs.db.damaged-").size(), 1u);
  // A new process reads the value back, so the fresh store was really written to disk.
  EXPECT_EQ(Run({"get", "a"}).out, "1\n");
}

}  // namespace

// `vantor validate [DIR]` and `vantor --data DIR validate`: the authored data passes, and a broken folder gets one
// line per problem and exit code 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunBinary.hpp"
#include "SceneTestData.hpp"

namespace scenetest {
namespace {

using Outcome = testsupport::ProgramOutcome;

// Starts the built binary through RunProgram and judges it only by exit code and printed text, on
// a folder that TempData supplies.
class ValidateCommand : public TempData {
 protected:
  void SetUp() override {
    // This override hides the base SetUp from gtest, so it has to be called by hand.
    TempData::SetUp();
#ifdef VANTOR_BINARY
    binary_ = VANTOR_BINARY;
#endif
    // Without VANTOR_BINARY the path stays empty, so one check covers both an unset macro and a
    // file that is not there. Skipping in SetUp also keeps the test body from running.
    if (binary_.empty() || !std::filesystem::exists(binary_)) GTEST_SKIP() << "the vantor binary is not built";
  }

  Outcome Run(const std::vector<std::string>& args) { return testsupport::RunProgram(binary_, args); }

  // A folder with one fault of each kind the loader names (a missing asset among them).
  void WriteBrokenFolder() {
    // The one file without a fault: it adds to the scene count but to no error line.
    Write("scenes/Good.json", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
    Write("scenes/Twins.json", R"({"objects": [{"name": "A"}, {"name": "A"}]})");
    Write("scenes/Typo.json", R"({"objects": [{"name": "A", "components": [{"type": "SpriteRendrer"}]}]})");
    Write("DB/Field.json", R"({"name": "F", "components": [{"type": "SpriteRenderer", "sprit": "a.svg"}]})");
    // Two faults in one file show that checking goes on after the first one.
    Write("DB/Kind.json", R"({"name": "K", "components": [{"type": "SpriteRenderer", "flipX": 1},
                                                           {"type": "AudioSource", "clip": "sounds/none.json"}]})");
    // Layer 40 lies outside 0 to 31, and the reference asks for a child "Gone" while the children
    // list is empty.
    Write("DB/Dangling.json", R"({"name": "D", "layer": 40, "children": [],
                                  "components": [{"type": "Toggle", "graphic": {"ref": "D/Gone"}}]})");
    // The array and object are never closed, so parsing itself fails and the error is given for
    // the whole file.
    Write("DB/Cut.json", R"({"name": "C", "children": [)");
    std::filesystem::create_symlink(root() / "DB" / "Field.json", root() / "DB" / "Link.json");
  }

  std::string binary_;
};

// Keep in step with WriteBrokenFolder: five files give one line each, Dangling and Kind give two
// each, 5 + 2 * 2 = 9.
const std::vector<std::string> kBrokenLines = {
    "DB/Cut.json: (whole file): not valid JSON",
    "DB/Dangling.json: /components/0/graphic/ref: no object \"D/Gone\" in this file",
    "DB/Dangling.json: /layer: expected a whole number from 0 to 31",
    "DB/Field.json: /components/0/sprit: unknown field \"sprit\"",
    "DB/Kind.json: /components/0/flipX: expected true or false",
    "DB/Kind.json: /components/1/clip: no file \"sounds/none.json\" in the data folder",
    "DB/Link.json: (whole file): links are refused in the data folder",
    "scenes/Twins.json: /objects/1/name: another object here is already named \"A\"",
    "scenes/Typo.json: /objects/0/components/0/type: unknown component type \"SpriteRendrer\"",
};

void ExpectEveryLine(const Outcome& outcome) {
  for (const std::string& line : kBrokenLines)
    EXPECT_NE(outcome.out.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << outcome.out;
  // The loop only finds known lines; the total of 9 also catches an extra, unexpected error. The
  // scenes are Good, Twins and Typo.
  EXPECT_NE(outcome.out.find("3 scenes, 3 templates, 1 other file; 9 errors"), std::string::npos) << outcome.out;
}

TEST_F(ValidateCommand, TheAuthoredDataPasses) {
  const Outcome outcome = Run({"validate", VANTOR_DATA_DIR});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // The leading "; " matters: a bare "0 errors" would also match "10 errors".
  EXPECT_NE(outcome.out.find("; 0 errors\n"), std::string::npos) << outcome.out;
}

TEST_F(ValidateCommand, ABrokenFolderGetsEveryErrorAndExitCodeOne) {
  WriteBrokenFolder();
  const Outcome outcome = Run({"validate", root().string()});
  EXPECT_EQ(outcome.exitCode, 1);
  ExpectEveryLine(outcome);
}

TEST_F(ValidateCommand, TheDataOptionPicksTheFolder) {
  WriteBrokenFolder();
  // No folder follows the command here, so only --data can lead it to the broken files.
  const Outcome outcome = Run({"--data", root().string(), "validate"});
  EXPECT_EQ(outcome.exitCode, 1);
  ExpectEveryLine(outcome);
}

TEST_F(ValidateCommand, AFolderThatIsNotThereIsRefused) {
  // The exact code is left open; only a success would fail the test.
  EXPECT_GT(Run({"validate", (root() / "nowhere").string()}).exitCode, 0);
}

}  // namespace
}  // namespace scenetest

// `vantor texts check`: the shipped texts pass; a text too long for its box, in either language, too small on a phone
// or cut off by the screen's edge fails it by name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RunBinary.hpp"

namespace {

namespace fs = std::filesystem;

// Changes the first occurrence only, so `from` must be long enough to single out its place. A text
// that is not found fails the test, as the check would otherwise run on unedited data. The
// assertion leaves just this function, not the calling test, and is why it returns void. The file
// is read whole before it is opened again for writing, which empties it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

TEST(TextsCheck, TheShippedTextsFitAtBothSizesInBothLanguages) {
  const auto run = testsupport::RunProgram(VANTOR_BINARY, {"texts", "check", VANTOR_DATA_DIR});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("0 problems"), std::string::npos) << run.out;
}

// A copy of the shipped data in a folder of its own, removed with it.
struct DataCopy {
  // `mkdtemp` overwrites the six X's in place, so this holds the real folder name once the
  // constructor has run.
  std::string folder = (fs::temp_directory_path() / "vantor-texts-XXXXXX").string();
  fs::path data;
  DataCopy() {
    // A constructor cannot report failure by a return value: `data` stays empty, and the test must
    // assert that it is not.
    if (!mkdtemp(folder.data())) return;
    data = fs::path(folder) / "data";
    fs::copy(VANTOR_DATA_DIR, data, fs::copy_options::recursive);
  }
  ~DataCopy() { fs::remove_all(folder); }
};

TEST(TextsCheck, ATextTooLongForItsBoxIsListedAndFails) {
  std::string pattern = (fs::temp_directory_path() / "vantor-texts-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = fs::path(pattern) / "data";
  fs::copy(VANTOR_DATA_DIR, data, fs::copy_options::recursive);
  std::string longMaori;
  // 23 characters 40 times over make 920, far more than the sentence replaced.
  for (int i = 0; i < 40; ++i) longMaori += "He kōrero roa rawa atu ";
  Replace(data / "Info" / "Items.json", "Ka whakahoki i ngā ora kua ngaro ki te hoariri.", longMaori);
  const auto run = testsupport::RunProgram(VANTOR_BINARY, {"texts", "check", data.string()});
  // Removed before the checks, which need only the captured output, so a failing one leaves no
  // copy behind.
  fs::remove_all(pattern);
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("960x540 Maori Screen_LevelSelect (Life): Canvas/Store/Description"), std::string::npos)
      << run.out;
  // Only the Maori text was changed, so any English line would be a false report.
  EXPECT_EQ(run.out.find("English"), std::string::npos) << "the English texts still fit\n" << run.out;
}

// Faults of a menu's layout rather than of its words: each is listed at the sizes it shows at, and only there.
TEST(TextsCheck, AMenuTooSmallForAPhoneOrCutOffByTheEdgeIsListedAndFails) {
  struct Edit {
    std::string from, to;
  };
  struct Case {
    const char* what;
    std::string file;
    // Applied in order, each to the file as the one before left it.
    std::vector<Edit> edits;
    std::string listed;     // a line the check must print
    std::string notListed;  // and one it must not
  };
  // The searched texts include neighbouring keys, line breaks and indentation to hit the right
  // element, so reformatting the shipped JSON makes `Replace` fail here. In the button case the
  // 119 x 26 px expected at 844x390 is 220 x 48 times 390/720, about 0.54. Both the size and the
  // minimum size are lowered there.
  const Case cases[] = {
      {"a 20-unit title is legible on a laptop but not on a phone", "ui/GameOverReturn.json",
       {{"\"fontSize\": 44,\n       \"alignment\": \"MiddleCenter\",\n       \"bold\": true,\n       \"color\": "
       "\"#f4ecd8\",\n       \"minFontSize\": 23",
       "\"fontSize\": 20,\n       \"alignment\": \"MiddleCenter\",\n       \"bold\": true,\n       \"color\": "
       "\"#f4ecd8\",\n       \"minFontSize\": 20"}},
       "844x390 English ui/GameOverReturn: GameOverReturn/Panel/Won: \"Victory!\" is drawn at",
       "1280x720 English ui/GameOverReturn: GameOverReturn/Panel/Won"},
      {"a subtitle moved half off the screen's top", "scenes/Screen_Title.json",
       {{"\"name\": \"Subtitle\",\n     \"position\": [\n      0,\n      100,",
         "\"name\": \"Subtitle\",\n     \"position\": [\n      0,\n      360,"}},
       "844x390 Maori Screen_Title: Canvas/Subtitle: \"Tiakina te whenua o ngā tūpuna\" is cut off by the edge of the "
       "screen",
       "Canvas/Title:"},
      {"a 48-unit button is big enough for a finger on a laptop's screen but not on a phone's", "ui/GameOverReturn.json",
       {{"\"sizeDelta\": [\n        220,\n        64\n       ]", "\"sizeDelta\": [\n        220,\n        48\n       ]"},
        {"\"minimumSize\": [\n        64,\n        64\n       ]", "\"minimumSize\": [\n        48,\n        48\n       ]"}},
       "844x390 English ui/GameOverReturn: GameOverReturn/Panel/Map: the button's target is 119 x 26 px",
       "960x540 English ui/GameOverReturn: GameOverReturn/Panel/Map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps one case's edits out of the next, as two of them change the
    // same file.
    DataCopy copy;
    ASSERT_FALSE(copy.data.empty());
    for (const Edit& edit : c.edits) Replace(copy.data / c.file, edit.from, edit.to);
    const auto run = testsupport::RunProgram(VANTOR_BINARY, {"texts", "check", copy.data.string()});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
    // The unwanted line is matched by a fragment that names size, language and element, or just
    // the element, so it is caught whatever fault is reported.
    EXPECT_EQ(run.out.find(c.notListed), std::string::npos) << run.out;
  }
}

}  // namespace

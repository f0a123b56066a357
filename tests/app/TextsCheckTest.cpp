// `vantor texts check`: the shipped texts pass; a text too long for its box, in either language, fails it by name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunBinary.hpp"

namespace {

namespace fs = std::filesystem;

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

TEST(TextsCheck, ATextTooLongForItsBoxIsListedAndFails) {
  std::string pattern = (fs::temp_directory_path() / "vantor-texts-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = fs::path(pattern) / "data";
  fs::copy(VANTOR_DATA_DIR, data, fs::copy_options::recursive);
  std::string longMaori;
  for (int i = 0; i < 40; ++i) longMaori += "He kōrero roa rawa atu ";
  Replace(data / "Info" / "Items.json", "Ka whakahoki i ngā ora kua ngaro ki te hoariri.", longMaori);
  const auto run = testsupport::RunProgram(VANTOR_BINARY, {"texts", "check", data.string()});
  fs::remove_all(pattern);
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("960x540 Maori Screen_LevelSelect (Life): Canvas/Store/Description"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("English"), std::string::npos) << "the English texts still fit\n" << run.out;
}

}  // namespace

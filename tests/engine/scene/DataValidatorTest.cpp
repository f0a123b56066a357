// `vantor validate`: every file of a data folder checked, every problem reported, none missed or invented.
#include <gtest/gtest.h>

#include "SceneTestData.hpp"
#include "engine/scene/DataValidator.hpp"

namespace scenetest {
namespace {

class DataValidator : public TempData {};

TEST_F(DataValidator, AGoodFolderHasNoErrors) {
  Write("scenes/Empty.json", R"({"objects": []})");
  Write("scenes/Level.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe",
                                  "target": {"template": "DB/Unit"}}]}]})");
  Write("DB/Unit.json", R"({"name": "Unit", "components": [{"type": "SceneMarker"}]})");
  Write("sounds/click.json", R"({"wave": "square", "length": 0.1})");
  engine::ValidationReport report = engine::DataValidator::Run();
  // The streamed message is evaluated only when the expectation fails, so errors[0] is not read
  // from an empty list.
  EXPECT_TRUE(report.errors.empty()) << report.errors[0].ToString();
  // Empty and Level are the two scenes, DB/Unit the one template and sounds/click the one other
  // file.
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 1);
  EXPECT_EQ(report.otherFiles, 1);
}

TEST_F(DataValidator, ReportsEveryErrorOfEveryFile) {
  // Two faults in one file: checking has to go on past the bad layer to reach the unknown
  // component type.
  Write("scenes/A.json", R"({"objects": [{"name": "X", "layer": 99}, {"name": "Y", "components": [{"type": "Nope"}]}]})");
  // The reference is reported here as well as the fault inside DB/Broken.json, so one bad template
  // gives two errors.
  Write("scenes/B.json", R"({"objects": [{"name": "Z", "components": [{"type": "SceneProbe",
                              "target": {"template": "DB/Broken"}}]}]})");
  Write("DB/Broken.json", R"({"name": "Broken", "components": [{"type": "SceneProbe", "count": "many"}]})");
  Write("DB/Good.json", R"({"name": "Good", "children": []})");
  Write("texts/en.json", R"({"hello": "Hello", "hello": "Kia ora"})");
  Write("texts/mi.json", R"({"hello": )");
  // The link points at a valid file, yet the link itself is reported, while Good.json gives no
  // error.
  std::filesystem::create_symlink(root() / "DB" / "Good.json", root() / "DB" / "Link.json");
  engine::ValidationReport report = engine::DataValidator::Run();
  std::vector<std::string> lines;
  for (const auto& e : report.errors) lines.push_back(e.file + " " + e.pointer);
  // The whole list is compared, so an extra error or another order fails too. Errors about a file
  // as a whole, such as the link or the cut-off JSON, have an empty pointer, hence the trailing
  // space.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "DB/Broken.json /components/0/count",
                       "DB/Link.json ",
                       "scenes/A.json /objects/0/layer",
                       "scenes/A.json /objects/1/components/0/type",
                       "scenes/B.json /objects/0/components/0/target/template",
                       "texts/en.json /hello",
                       "texts/mi.json ",
                   }));
}

TEST_F(DataValidator, AMissingFolderIsAnError) {
  engine::DataFolder::SetRoot(root() / "nowhere");
  // A missing folder has to give an error, since an empty report would look just like that of a
  // good folder.
  EXPECT_EQ(engine::DataValidator::Run().errors.size(), 1u);
}

}  // namespace
}  // namespace scenetest

// Templates from data files: every object key and field kind, references inside the file and to other templates,
// the cache, and the refusal of every kind of bad input with one message naming file, pointer and problem.
#include <gtest/gtest.h>

#include "SceneTestData.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/scene/Resources.hpp"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources::Load;

// Writes template files into a temporary data folder, loads them, and checks either the tree that
// comes out or the errors. Most tests go through Resources::Load, which answers null on failure
// and keeps the errors for Resources::Errors; the tests of size and depth limits give text
// straight to an ObjectLoader and read its own list. Bad inputs that need no special set-up are
// rows of a table run by one parameterized test. The cache starts empty for each test, so a file
// must be written before its first load, and a later rewrite is not seen until the cache is
// cleared.
class TemplateLoad : public TempData {};

TEST_F(TemplateLoad, ReadsEveryObjectKeyAndFieldKind) {
  Write("DB/Tower.json", R"({
    "name": "Tower", "layer": 8, "tag": "Tower", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"type": "SceneProbe", "count": 3, "speed": 2.5, "flag": true, "sprite": "art/tower.svg",
                    "offset": [0, 1, 0], "tint": "#ff000080", "stats": {"range": 4, "cost": 10},
                    "levels": [{"cost": 1}, {"cost": 2, "range": 3}]},
                   {"type": "SceneMarker", "enabled": false, "label": "x"}],
    "children": [{"name": "Turret", "active": false, "position": [0, 1, 0]}]
  })");
  const GameObject* tower = Load("DB/Tower");
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->isTemplate());
  EXPECT_EQ(tower->name(), "Tower");
  EXPECT_EQ(tower->layer(), 8);
  EXPECT_EQ(tower->tag(), "Tower");
  EXPECT_EQ(tower->transform().localPosition(), engine::Vec3(1, 2, 3));
  // The angle is stored as a rotation and turned back into Euler angles, so 90 degrees is compared
  // with a tolerance and not exactly.
  EXPECT_NEAR(tower->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(tower->transform().localScale(), engine::Vec3(2));
  const auto* probe = tower->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->sprite, "art/tower.svg");
  EXPECT_EQ(probe->offset, engine::Vec3(0, 1, 0));
  // The last pair of digits in "#ff000080" is the alpha: hexadecimal 80 is 128, and 128 / 255 is
  // about 0.502.
  EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(probe->stats.cost, 10);
  ASSERT_EQ(probe->levels.size(), 2u);
  EXPECT_EQ(probe->levels[0].range, 1) << "a key left out keeps its default";
  EXPECT_EQ(probe->levels[1].range, 3);
  const auto* marker = tower->GetComponent<SceneMarker>();
  ASSERT_NE(marker, nullptr);
  // A disabled component is still part of the tree and is found by GetComponent; just its flag
  // differs.
  EXPECT_FALSE(marker->enabled());
  ASSERT_EQ(tower->childCount(), 1);
  EXPECT_EQ(tower->GetChild(0)->name(), "Turret");
  EXPECT_FALSE(tower->GetChild(0)->activeSelf());
  // The typed form gives the component inside the cached tree and not a copy, so the two pointers
  // are equal. A template that does not load gives null here too.
  EXPECT_EQ(engine::Resources::Load<SceneMarker>("DB/Tower"), marker);
  EXPECT_EQ(engine::Resources::Load<SceneMarker>("DB/Missing"), nullptr);
}

TEST_F(TemplateLoad, ResolvesReferencesToTheRightObjectsAndComponents) {
  // On Effect, and on Body below, a SceneMarker stands before the SceneProbe. A loader that simply
  // took an object's first component would bind the partner fields wrongly.
  Write("DB/Effect.json", R"({"name": "Effect", "components": [{"type": "SceneMarker"}, {"type": "SceneProbe"}]})");
  Write("DB/Unit.json", R"({
    "name": "Unit",
    "components": [{"type": "SceneProbe", "target": {"ref": "Unit/Body/Head"}, "partner": {"ref": "Unit/Body"},
                    "points": [{"ref": "Unit"}, {"ref": "Unit/Body"}, null]}],
    "children": [{"name": "Body",
                  "components": [{"type": "SceneMarker"}, {"type": "SceneProbe", "target": {"template": "DB/Effect"},
                                  "partner": {"template": "DB/Effect", "component": "SceneProbe"}}],
                  "children": [{"name": "Head"}]}]
  })");
  const GameObject* unit = Load("DB/Unit");
  ASSERT_NE(unit, nullptr);
  const GameObject* body = unit->GetChild(0);
  const GameObject* effect = Load("DB/Effect");
  ASSERT_NE(effect, nullptr);
  const auto* probe = unit->GetComponent<SceneProbe>();
  EXPECT_EQ(probe->target.get(), body->GetChild(0));
  EXPECT_EQ(probe->partner.get(), body->GetComponent<SceneProbe>()) << "the component of the handle's type is found";
  ASSERT_EQ(probe->points.size(), 3u);
  // A path starts with the root's own name, so "Unit" alone is the root and "Unit/Body" its child.
  EXPECT_EQ(probe->points[0].get(), unit);
  EXPECT_EQ(probe->points[1].get(), body);
  // A null entry keeps its place in the list as an empty handle, so the size stays 3.
  EXPECT_EQ(probe->points[2].get(), nullptr);
  const auto* bodyProbe = body->GetComponent<SceneProbe>();
  EXPECT_EQ(bodyProbe->target.get(), effect);
  EXPECT_EQ(bodyProbe->partner.get(), effect->GetComponent<SceneProbe>());

  // A copy's references into its own tree point at the copy; those to other templates stay on the template.
  engine::World world{engine::PlatformServices()};
  GameObject* copy = world.Instantiate(*unit);
  auto* copyProbe = copy->GetComponent<SceneProbe>();
  // The expected object is reached through the copy; comparing with the template's Head would let
  // a reference left on the template pass unnoticed.
  EXPECT_EQ(copyProbe->target.get(), copy->GetChild(0)->GetChild(0));
  EXPECT_EQ(copy->GetChild(0)->GetComponent<SceneProbe>()->target.get(), effect);
}

TEST_F(TemplateLoad, CachesEachTemplateOnceUntilCleared) {
  Write("DB/A.json", R"({"name": "First"})");
  const GameObject* first = Load("DB/A");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Load("DB/A.json"), first) << "with or without the extension, one entry";
  Write("DB/A.json", R"({"name": "Second"})");
  // The file now says "Second", but the cached tree answers until Clear is called.
  EXPECT_EQ(Load("DB/A")->name(), "First");

  // The handle takes a pointer to a non-const object, hence the cast; nothing is changed through
  // it.
  engine::Ref<GameObject> handle(const_cast<GameObject*>(first));
  engine::Resources::Clear();
  // After Clear the raw pointer is dangling and must not be used, so the test asks the handle,
  // which can tell that its object has gone.
  EXPECT_FALSE(handle) << "handles into cleared templates read as none";
  EXPECT_EQ(Load("DB/A")->name(), "Second");
}

TEST_F(TemplateLoad, AFailureIsLoggedOnceAndRemembered) {
  Write("DB/Bad.json", R"({"name": 5})");
  LogCapture log;
  EXPECT_EQ(Load("DB/Bad"), nullptr);
  // The number of log lines is not fixed here; what matters is that the second Load leaves it as
  // it was.
  int errors = log.Count(LogLevel::Error);
  EXPECT_GT(errors, 0);
  EXPECT_EQ(Load("DB/Bad"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), errors);
  ASSERT_EQ(engine::Resources::Errors("DB/Bad").size(), 1u);
  EXPECT_EQ(engine::Resources::Errors("DB/Bad")[0].pointer, "/name");
}

// Loading A needs B, and B needs A again before A is finished. Neither can be complete first, so
// without a check the loads would call each other without end. Self is the shortest such circle, a
// template that names itself.
TEST_F(TemplateLoad, TemplatesThatReferToEachOtherAreRefused) {
  Write("DB/A.json", R"({"name": "A", "components": [{"type": "SceneProbe", "target": {"template": "DB/B"}}]})");
  Write("DB/B.json", R"({"name": "B", "components": [{"type": "SceneProbe", "target": {"template": "DB/A"}}]})");
  Write("DB/Self.json", R"({"name": "S", "components": [{"type": "SceneProbe", "target": {"template": "DB/Self"}}]})");
  LogCapture log;
  EXPECT_EQ(Load("DB/A"), nullptr);
  EXPECT_TRUE(log.Contains("refers back to itself", LogLevel::Error));
  EXPECT_EQ(Load("DB/Self"), nullptr);
}

// One row of the table below. The pointer is compared as a whole, and an empty one stands for the
// whole document; the message has to match just in part.
struct BadCase {
  // Also becomes the test's name, so two rows must still differ once their punctuation and spaces
  // have been replaced.
  const char* what;
  const char* text;
  const char* pointer;
  const char* message;  // a fragment of the message
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// Each case is one fault in an otherwise good template "DB/T.json"; DB/Good.json exists.
const BadCase kBadTemplates[] = {
    {"not JSON", R"({"name": "T",)", "", "not valid JSON"},
    {"empty file", "", "", "not valid JSON"},
    {"not an object", R"([1, 2])", "", "expected an object"},
    {"unknown object key", R"({"name": "T", "colour": 1})", "/colour", "unknown key \"colour\""},
    {"unknown component type", R"({"components": [{"type": "Nope"}]})", "/components/0/type",
     "unknown component type \"Nope\""},
    {"component without type", R"({"components": [{"count": 1}]})", "/components/0/type", "type name"},
    {"unknown field", R"({"components": [{"type": "SceneProbe", "cuont": 1}]})", "/components/0/cuont",
     "unknown field \"cuont\""},
    {"unknown nested field", R"({"components": [{"type": "SceneProbe", "stats": {"rnage": 1}}]})",
     "/components/0/stats/rnage", "unknown field"},
    {"text for a number", R"({"components": [{"type": "SceneProbe", "count": "three"}]})", "/components/0/count",
     "whole number"},
    {"fraction for a whole number", R"({"components": [{"type": "SceneProbe", "count": 2.5}]})",
     "/components/0/count", "whole number"},
    {"whole number too large", R"({"components": [{"type": "SceneProbe", "count": 99999999999}]})",
     "/components/0/count", "whole number"},
    {"number for a flag", R"({"components": [{"type": "SceneProbe", "flag": 1}]})", "/components/0/flag",
     "true or false"},
    {"flag for a number", R"({"components": [{"type": "SceneProbe", "speed": true}]})", "/components/0/speed",
     "expected a number"},
    {"number too large for a float", R"({"components": [{"type": "SceneProbe", "speed": 1e39}]})",
     "/components/0/speed", "finite number"},
    {"vector field too large for floats", R"({"components": [{"type": "SceneProbe", "offset": [0, 1e39, 0]}]})",
     "/components/0/offset", "finite"},
    {"number for a text", R"({"components": [{"type": "SceneProbe", "sprite": 3}]})", "/components/0/sprite",
     "string"},
    {"short vector", R"({"components": [{"type": "SceneProbe", "offset": [1]}]})", "/components/0/offset",
     "array of 3"},
    {"bad colour", R"({"components": [{"type": "SceneProbe", "tint": "#12"}]})", "/components/0/tint", "colour"},
    {"array element of the wrong kind", R"({"components": [{"type": "SceneProbe", "levels": [{"cost": "x"}]}]})",
     "/components/0/levels/0/cost", "whole number"},
    {"object for an array", R"({"components": [{"type": "SceneProbe", "levels": {}}]})", "/components/0/levels",
     "expected an array"},
    {"enabled not a flag", R"({"components": [{"type": "SceneProbe", "enabled": "no"}]})", "/components/0/enabled",
     "true or false"},
    {"component field named like the type key", R"({"components": [{"type": "SceneClash"}]})",
     "/components/0/type", "SceneClash describes a field named \"type\", a key the file format keeps"},
    {"layer out of range", R"({"layer": 32})", "/layer", "0 to 31"},
    {"position not a vector", R"({"position": "here"})", "/position", "array"},
    {"infinite position", R"({"position": [1e39, 0, 0]})", "/position", "finite"},
    {"name not a text", R"({"name": 5})", "/name", "non-empty text"},
    {"name with a slash", R"({"name": "a/b"})", "/name", "cannot contain"},
    {"duplicate sibling names", R"({"name": "T", "children": [{"name": "A"}, {"name": "A"}]})",
     "/children/1/name", "already named \"A\""},
    {"key written twice", R"({"name": "T", "children": [{"name": "A", "layer": 1, "layer": 2}]})",
     "/children/0/layer", "written twice"},
    {"children not an array", R"({"children": {}})", "/children", "array of objects"},
    {"child not an object", R"({"children": [3]})", "/children/0", "expected an object"},
    {"survivor flag on a template", R"({"dontDestroyOnLoad": true})", "/dontDestroyOnLoad", "root object of a scene"},
    {"dangling reference", R"({"name": "T", "components": [{"type": "SceneProbe", "target": {"ref": "T/Gone"}}]})",
     "/components/0/target/ref", "no object \"T/Gone\""},
    {"reference of the wrong shape", R"({"components": [{"type": "SceneProbe", "target": "T"}]})",
     "/components/0/target", "expected null"},
    {"reference with both kinds", R"({"components": [{"type": "SceneProbe", "target": {"ref": "T", "template": "DB/Good"}}]})",
     "/components/0/target", "expected null"},
    {"reference with an unknown key",
     R"({"name": "T", "components": [{"type": "SceneProbe", "target": {"ref": "T", "to": 1}}]})",
     "/components/0/target/to", "unknown key"},
    {"reference to a component of the wrong type",
     R"({"name": "T", "components": [{"type": "SceneMarker"}, {"type": "SceneProbe", "partner": {"ref": "T", "component": "SceneMarker"}}]})",
     "/components/1/partner/component", "expected a reference to a SceneProbe"},
    {"reference to a missing component",
     R"({"name": "T", "components": [{"type": "SceneProbe", "partner": {"ref": "T/C", "component": "SceneProbe"}}], "children": [{"name": "C"}]})",
     "/components/0/partner/component", "has no component \"SceneProbe\""},
    {"reference to an object without that component",
     R"({"name": "T", "components": [{"type": "SceneProbe", "partner": {"ref": "T/C"}}], "children": [{"name": "C"}]})",
     "/components/0/partner", "has no SceneProbe component"},
    {"missing template", R"({"components": [{"type": "SceneProbe", "target": {"template": "DB/Nowhere"}}]})",
     "/components/0/target/template", "did not load"},
    {"template path leaving the folder", R"({"components": [{"type": "SceneProbe", "target": {"template": "../DB/Good"}}]})",
     "/components/0/target/template", "did not load"},
    {"absolute template path", R"({"components": [{"type": "SceneProbe", "target": {"template": "/etc/passwd"}}]})",
     "/components/0/target/template", "did not load"},
    {"missing asset", R"({"components": [{"type": "SceneProbe", "icon": "art/none.svg"}]})", "/components/0/icon",
     "no file \"art/none.svg\" in the data folder"},
    {"asset path leaving the folder", R"({"components": [{"type": "SceneProbe", "icon": "../DB/Good.json"}]})",
     "/components/0/icon", "leaves the data folder"},
    {"absolute asset path", R"({"components": [{"type": "SceneProbe", "icon": "/etc/passwd"}]})",
     "/components/0/icon", "is absolute"},
    {"asset that is a folder", R"({"components": [{"type": "SceneProbe", "icon": "DB"}]})", "/components/0/icon",
     "no file \"DB\""},
};

// Adds the table row as a parameter to the usual temporary folder, so each row runs as a test with
// a folder and an empty cache of its own.
class BadTemplate : public TempData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplate, IsRefusedWithFilePointerAndProblem) {
  const BadCase& c = GetParam();
  // Present so that a row which names this template fails for the problem it describes and not
  // because the file is missing.
  Write("DB/Good.json", R"({"name": "Good"})");
  Write("DB/T.json", c.text);
  LogCapture log;
  EXPECT_EQ(Load("DB/T"), nullptr) << c.what;
  std::vector<engine::DataError> errors = engine::Resources::Errors("DB/T");
  // One problem may produce more than one error, so the whole list is searched for an entry with
  // the right file, pointer and message.
  bool found = false;
  for (const auto& e : errors)
    found = found || (e.file == "DB/T.json" && e.pointer == c.pointer && e.message.find(c.message) != std::string::npos);
  EXPECT_TRUE(found) << c.what << ": expected " << c.pointer << ": " << c.message << "; got "
                     << (errors.empty() ? std::string("nothing") : errors[0].ToString());
  // The log prints an empty pointer as "(whole file)". The row "not JSON" therefore looks for
  // "DB/T.json: (whole file)", and "unknown object key" for "DB/T.json: /colour".
  std::string line = "DB/T.json: " + std::string(*c.pointer ? c.pointer : "(whole file)");
  EXPECT_TRUE(log.Contains(line, LogLevel::Error)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTemplate, ::testing::ValuesIn(kBadTemplates),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so anything else
                           // becomes an underscore: "not JSON" turns into "not_JSON". The cast to
                           // unsigned char is needed because std::isalnum is undefined for
                           // negative values.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST_F(TemplateLoad, AssetFieldsNameFilesOfTheDataFolder) {
  Write("art/icon.svg", "<svg/>");
  // The target is a good file inside the folder, so DB/Link fails for passing through a link and
  // for no other reason.
  std::filesystem::create_symlink(root() / "art" / "icon.svg", root() / "art" / "alias.svg");
  // The second probe has an empty icon, which means no asset: it passes the check although it
  // names no file.
  Write("DB/A.json", R"({"name": "A", "components": [{"type": "SceneProbe", "icon": "art/icon.svg"},
                                                     {"type": "SceneProbe", "icon": ""}]})");
  Write("DB/Link.json", R"({"name": "L", "components": [{"type": "SceneProbe", "icon": "art/alias.svg"}]})");
  LogCapture log;
  const GameObject* a = Load("DB/A");
  // The text after << is evaluated just when the assertion fails, so the first error is not looked
  // up in an empty list when the load succeeds.
  ASSERT_NE(a, nullptr) << engine::Resources::Errors("DB/A")[0].ToString();
  EXPECT_EQ(a->GetComponent<SceneProbe>()->icon, "art/icon.svg");
  EXPECT_EQ(Load("DB/Link"), nullptr);
  EXPECT_TRUE(log.Contains("DB/Link.json: /components/0/icon: data path \"art/alias.svg\" passes through a link",
                           LogLevel::Error));
}

TEST_F(TemplateLoad, AssetListsCheckEveryEntry) {
  Write("art/icon.svg", "<svg/>");
  Write("DB/Good.json", R"({"name": "G", "components": [{"type": "SceneProbe", "icons": ["art/icon.svg", ""]}]})");
  Write("DB/Bad.json", R"({"name": "B", "components": [{"type": "SceneProbe", "icons": ["art/icon.svg", "art/no.svg"]}]})");
  LogCapture log;
  const GameObject* good = Load("DB/Good");
  ASSERT_NE(good, nullptr) << engine::Resources::Errors("DB/Good")[0].ToString();
  // The empty entry is accepted and kept, so positions in the list stay as they are in the file.
  EXPECT_EQ(good->GetComponent<SceneProbe>()->icons.size(), 2u);
  EXPECT_EQ(Load("DB/Bad"), nullptr);
  // The pointer ends in the entry's index: "art/icon.svg" at 0 is good, and "art/no.svg" at 1 is
  // the one reported.
  EXPECT_TRUE(log.Contains("DB/Bad.json: /components/0/icons/1: no file \"art/no.svg\"", LogLevel::Error));
}

TEST_F(TemplateLoad, PathsFromDataNeverLeaveTheFolder) {
  Write("DB/Good.json", R"({"name": "Good"})");
  std::filesystem::create_directories(root() / ".." / "outside-scene-test");
  // The outside file exists and is well formed, so a null result for the paths that lead to it
  // comes from the path rule and not from a missing file.
  std::ofstream(root() / ".." / "outside-scene-test" / "X.json") << R"({"name": "Outside"})";
  // Two kinds of link: "Linked/Good" passes through a linked folder, while "DB/Alias" ends at a
  // linked file.
  std::filesystem::create_symlink(root() / "DB", root() / "Linked");
  std::filesystem::create_symlink(root() / "DB" / "Good.json", root() / "DB" / "Alias.json");
  LogCapture log;
  for (const char* path : {"../outside-scene-test/X", "DB/../../outside-scene-test/X", "/etc/passwd",
                           "Linked/Good", "DB/Alias", ""}) {
    EXPECT_EQ(Load(path), nullptr) << path;
    // Even a path that is refused, the empty one included, has its errors kept under the text it
    // was asked for with.
    ASSERT_FALSE(engine::Resources::Errors(path).empty()) << path;
  }
  EXPECT_TRUE(log.Contains("leaves the data folder", LogLevel::Error));
  EXPECT_TRUE(log.Contains("is absolute", LogLevel::Error));
  EXPECT_TRUE(log.Contains("passes through a link", LogLevel::Error));
  // This folder lies beside the data root, so TearDown, which deletes just the root, would leave
  // it behind.
  std::filesystem::remove_all(root() / ".." / "outside-scene-test");
}

TEST_F(TemplateLoad, ErrorsAreCappedOnAHugeBadFile) {
  std::string text = R"({"name": "T", "components": [)";
  // Each of the 500 components would give an error of its own. The number has to stay well above
  // kMaxErrors, or the cap would not be reached.
  for (int i = 0; i < 500; ++i) text += std::string(i ? "," : "") + R"({"type": "Nope"})";
  text += "]}";
  engine::ObjectLoader loader("DB/T.json", engine::ObjectLoader::Kind::Template);
  EXPECT_FALSE(loader.LoadAll(text));
  // The list holds one entry more than kMaxErrors, so the limit is not the largest size a caller
  // can meet.
  EXPECT_EQ(loader.errors().size(), static_cast<size_t>(engine::ObjectLoader::kMaxErrors) + 1);
}

TEST_F(TemplateLoad, DeepNestingIsRefusedNotRecursedInto) {
  std::string text;
  // Each step opens an object and an array, so 5000 objects make 10000 levels of JSON. The second
  // loop closes them in reverse order, which leaves a text that is well formed apart from its
  // depth.
  for (int i = 0; i < 5000; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < 5000; ++i) text += "]}";
  engine::ObjectLoader loader("DB/T.json", engine::ObjectLoader::Kind::Template);
  EXPECT_FALSE(loader.LoadAll(text));
  ASSERT_FALSE(loader.errors().empty());
  // The fragment is shared by the messages for nested values and nested objects, so this test does
  // not fix which of the two limits answers.
  EXPECT_NE(loader.errors()[0].message.find("nested more than"), std::string::npos);
}

TEST_F(TemplateLoad, ChildrenBeyondTheObjectLimitAreRefusedWithinTheJsonLimit) {
  // 100 levels of children stay under the JSON nesting limit, so the object limit is the one that speaks.
  std::string text;
  // An object and its array count as two levels of JSON, so this makes 200 of them but just 100
  // nested objects, well past the 64 allowed.
  for (int i = 0; i < 100; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < 100; ++i) text += "]}";
  engine::ObjectLoader loader("DB/T.json", engine::ObjectLoader::Kind::Template);
  EXPECT_FALSE(loader.LoadAll(text));
  ASSERT_FALSE(loader.errors().empty());
  EXPECT_NE(loader.errors()[0].message.find("objects nested more than 64 deep"), std::string::npos)
      << loader.errors()[0].ToString();
}

// Found by running the loader's fuzz target on hand-made deep inputs: a field or reference value nested a few
// hundred thousand deep overflowed the stack when the loader copied it. Such files are now refused while parsed.
TEST_F(TemplateLoad, DeeplyNestedValuesAreRefusedWhileParsing) {
  using Kind = engine::ObjectLoader::Kind;
  // Gives arrays inside one another: nested(3) is "[[[]]]", three levels deep. The text is built
  // without recursion, so its depth costs the test no stack.
  auto nested = [](int depth) {
    const auto n = static_cast<size_t>(depth);
    return std::string(n, '[') + std::string(n, ']');
  };
  const std::string deep = nested(300000);
  // Taken from the loader, so the cases at and just past the limit stay on the boundary if the
  // number changes. The outer object is a level too: nested(limit) inside it reaches limit + 1 and
  // is refused.
  const int limit = engine::ObjectLoader::kMaxJsonDepth;
  struct Case {
    const char* what;
    std::string text;
    Kind kind;
    // Just the start of the pointer is given, since the full one goes on with a "/0" for each
    // level down to the place where parsing stopped.
    const char* pointerStart;
  } cases[] = {
      {"reference value", R"({"name": "T", "components": [{"type": "SceneProbe", "target": {"ref": )" + deep + "}}]}",
       Kind::Template, "/components/0/target/ref/0/0"},
      {"field value", R"({"name": "T", "components": [{"type": "SceneProbe", "target": )" + deep + "}]}", Kind::Template,
       "/components/0/target/0/0"},
      {"scene outline", R"({"objects": )" + deep + "}", Kind::Scene, "/objects/0/0"},
      {"one level past the limit", R"({"tag": )" + nested(limit) + "}", Kind::Template, "/tag/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ObjectLoader loader("DB/T.json", c.kind);
    EXPECT_FALSE(loader.LoadAll(c.text));
    // Exactly one error: parsing stops at the first value that is too deep, so the loader adds no
    // complaints about fields or references.
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_EQ(loader.errors()[0].message, "values nested more than " + std::to_string(limit) + " deep");
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the pointer begins with the expected text.
    EXPECT_EQ(loader.errors()[0].pointer.rfind(c.pointerStart, 0), 0u) << loader.errors()[0].pointer;
  }
  // At the limit itself the file parses, and the loader goes on to say what is wrong with the value.
  engine::ObjectLoader atLimit("DB/T.json", Kind::Template);
  // The outer object and limit - 1 arrays make exactly limit levels. The parser accepts them, and
  // the error that follows concerns the kind of value: a tag must be text, and this one is an
  // array.
  EXPECT_FALSE(atLimit.LoadAll(R"({"tag": )" + nested(limit - 1) + "}"));
  ASSERT_FALSE(atLimit.errors().empty());
  EXPECT_EQ(atLimit.errors()[0].pointer, "/tag");
  EXPECT_EQ(atLimit.errors()[0].message, "expected a text");
}

}  // namespace
}  // namespace scenetest

// Saving a tree with the same field descriptions as loading: a saved template loads back to the same tree.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SceneTestData.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/SaveTemplate.hpp"

namespace scenetest {
namespace {

using engine::GameObject;

// Loads a template from JSON in a temporary data folder, saves the tree back to JSON, and loads
// that text again to compare the two results. The files must be written before Resources::Load is
// called, because loaded templates are cached. The second test builds its tree by code instead, so
// that a field can hold a reference to a live object of a world.
class SaveTemplate : public TempData {};

TEST_F(SaveTemplate, ALoadedTemplateSavesAndLoadsBackTheSame) {
  Write("DB/Effect.json", R"({"name": "Effect", "components": [{"type": "SceneProbe"}]})");
  Write("DB/Unit.json", R"({
    "name": "Unit", "layer": 3, "tag": "Creep", "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 2, 1],
    "components": [{"type": "SceneProbe", "count": 7, "speed": 0.1, "sprite": "art/a.svg", "tint": "#336699",
                    "levels": [{"cost": 5}], "target": {"ref": "Unit/Body/Head"},
                    "partner": {"ref": "Unit/Body", "component": "SceneProbe"},
                    "points": [{"template": "DB/Effect"}, null]},
                   {"type": "SceneMarker", "enabled": false, "label": "m"}],
    "children": [{"name": "Body", "active": false, "components": [{"type": "SceneProbe",
                  "partner": {"template": "DB/Effect", "component": "SceneProbe"}}],
                  "children": [{"name": "Head"}]}]
  })");
  const GameObject* unit = engine::Resources::Load("DB/Unit");
  ASSERT_NE(unit, nullptr);
  nlohmann::json saved = engine::SaveTemplate(*unit);
  EXPECT_EQ(saved["components"][0]["target"], nlohmann::json({{"ref", "Unit/Body/Head"}}));
  EXPECT_EQ(saved["components"][0]["points"][0], nlohmann::json({{"template", "DB/Effect"}}));
  EXPECT_EQ(saved["components"][1]["enabled"], false);
  // Unit is active, which is the default, so the key is left out; Body's false differs from the
  // default and is written.
  EXPECT_FALSE(saved.contains("active"));
  EXPECT_EQ(saved["children"][0]["active"], false);

  // A loader of its own goes past the Resources cache, so the copy is a second tree and not the
  // cached Unit.
  engine::ObjectLoader again("DB/Copy.json", engine::ObjectLoader::Kind::Template);
  ASSERT_TRUE(again.LoadAll(saved.dump())) << (again.errors().empty() ? "" : again.errors()[0].ToString());
  auto roots = again.TakeRoots();
  const GameObject& copy = *roots.front();
  // Rotations pass through Euler angles, which may move in the last bits; they are compared as rotations below.
  nlohmann::json savedAgain = engine::SaveTemplate(copy);
  savedAgain.erase("rotation");
  saved.erase("rotation");
  EXPECT_EQ(savedAgain, saved);
  EXPECT_EQ(copy.layer(), 3);
  const float dot = glm::dot(copy.transform().localRotation(), unit->transform().localRotation());
  // A quaternion and its negative are the same rotation, so the dot product of equal rotations is
  // near 1 or near -1; hence the absolute value.
  EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f);
  const auto* probe = copy.GetComponent<SceneProbe>();
  // References by path must bind inside the new tree, so they are compared with the copy's own
  // children. The template reference is different: both trees share the one cached Effect.
  EXPECT_EQ(probe->target.get(), copy.GetChild(0)->GetChild(0));
  EXPECT_EQ(probe->partner.get(), copy.GetChild(0)->GetComponent<SceneProbe>());
  EXPECT_EQ(probe->points[0].get(), engine::Resources::Load("DB/Effect"));
}

TEST_F(SaveTemplate, AReferenceThatCannotBeWrittenBecomesNull) {
  engine::World world{engine::PlatformServices()};
  GameObject* elsewhere = world.CreateObject("Elsewhere");
  auto root = GameObject::CreateTemplate("Root");
  auto* probe = root->AddComponent<SceneProbe>();
  // The target lives in a world, outside Root's tree, and is not a template, so neither a "ref"
  // path nor a "template" path can name it.
  probe->target = elsewhere;
  EXPECT_TRUE(engine::SaveTemplate(*root)["components"][0]["target"].is_null());
}

}  // namespace
}  // namespace scenetest

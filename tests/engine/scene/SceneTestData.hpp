#pragma once
// Shared by the scene tests: a throw-away data folder, and small components whose fields cover every kind the
// loader handles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Resources.hpp"
#include "support/ProcessTag.hpp"

namespace scenetest {

struct Stats {
  float range = 1;
  int cost = 0;
  void Reflect(engine::Fields& f) { f("range", range)("cost", cost); }
};

// Records the lifecycle calls of every probe, by object name, in order.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class SceneProbe : public engine::Component {
  ENGINE_COMPONENT(SceneProbe)
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string sprite;
  std::string icon;  // an asset path: must name a file of the data folder
  std::vector<std::string> icons;  // asset paths, each checked like icon
  engine::Vec3 offset{0, 0, 0};
  engine::Color tint{1, 1, 1, 1};
  Stats stats;
  std::vector<Stats> levels;
  engine::Ref<engine::GameObject> target;
  engine::Ref<SceneProbe> partner;
  std::vector<engine::Ref<engine::GameObject>> points;
  // What Awake saw through `target` (objects of a scene must all exist before the first Awake).
  std::string targetSeenInAwake;

  void Reflect(engine::Fields& f) override {
    Component::Reflect(f);
    f("count", count)("speed", speed)("flag", flag)("sprite", sprite)("offset", offset)("tint", tint)(
        "stats", stats)("levels", levels)("target", target)("partner", partner)("points", points).Asset("icon", icon).Asset("icons", icons);
  }
  void Awake() override {
    if (engine::GameObject* t = target.get()) targetSeenInAwake = t->isTemplate() ? "template" : t->name();
    Events().push_back("Awake " + gameObject()->name());
  }
  void OnDestroy() override { Events().push_back("OnDestroy " + gameObject()->name()); }
};

class SceneMarker : public engine::Component {
  ENGINE_COMPONENT(SceneMarker)
  std::string label;
  void Reflect(engine::Fields& f) override {
    Component::Reflect(f);
    f("label", label);
  }
};

// Describes a field under the name the file format keeps for the component type (a mistake to report).
class SceneClash : public engine::Component {
  ENGINE_COMPONENT(SceneClash)
  int type = 0;
  void Reflect(engine::Fields& f) override {
    Component::Reflect(f);
    f("type", type);
  }
};

// A data folder of its own under the temp folder, made the data root for the test's lifetime.
class TempData : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<SceneProbe>();
    engine::ComponentRegistry::Register<SceneMarker>();
    engine::ComponentRegistry::Register<SceneClash>();
    root_ = std::filesystem::temp_directory_path() /
            ("vantor-scene-" + testsupport::ProcessTag() + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    previousRoot_ = engine::DataFolder::Root();
    engine::DataFolder::SetRoot(root_);
    engine::Resources::Clear();
    Events().clear();
  }
  void TearDown() override {
    engine::Resources::Clear();
    engine::DataFolder::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

}  // namespace scenetest

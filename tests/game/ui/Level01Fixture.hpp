#pragma once
// Level01 loaded on a headless world with the real data folder, for the tests of its interface: the store, the
// tables and the screen set first, an input to tap with, and the elements of the level interface found by name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/Disable_BackPack.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UI_BackpackClose.hpp"
#include "tests/support/HeadlessWorld.hpp"

namespace testsupport {

/// The data folder, the store and the tables, set before the world is made and cleared after it.
struct RealData {
  RealData() {
    engine::Random::Seed(7);
    engine::PlayerPrefs::UseMemoryBackend();
    engine::Audio::UseNullBackend();
    engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
    engine::Resources::Clear();
    ::Vantor::Vantor::ResetDB();
    ::Vantor::ResourceManager::lastLevelValueList.clear();
    ::Vantor::UnitTower::ExitDragNDrop();
    engine::Screen::SetSize(1280, 720);
  }
  ~RealData() {
    engine::Resources::Clear();
    ::Vantor::Vantor::ResetDB();
  }
};

struct Level01Fixture : ::testing::Test {
  RealData data;
  engine::World world{engine::PlatformServices()};
  engine::HeadlessInput input;

  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01"));
    Frames(world, 3);
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  /// An element by its path of names below the interface ("GameOver/Panel/Map"), each found at any depth.
  engine::GameObject* Element(std::string_view path) {
    engine::GameObject* object = ::Vantor::UIMainControl::instance->interfaceObj.get();
    for (std::string_view rest = path; object && !rest.empty();) {
      const auto slash = rest.find('/');
      object = engine::Interface::FindChild(*object, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    }
    return object;
  }
  engine::Vec2 ScreenOf(const engine::Vec3& worldPoint) {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  /// A mouse press and release at `at`, a frame each.
  void Tap(const engine::Vec2& at) {
    input.PressMouse(at);
    Frames(world, 1);
    input.ReleaseMouse();
    Frames(world, 1);
  }
  /// A tap on the middle of an element shown now.
  void TapElement(std::string_view path) {
    engine::GameObject* element = Element(path);
    ASSERT_NE(element, nullptr) << path;
    ASSERT_TRUE(element->activeInHierarchy()) << path;
    Tap(element->GetComponent<engine::RectTransform>()->screenRect().center());
  }
  /// The text of an element or of its first text below; "(none)" without one.
  std::string TextOf(std::string_view path) {
    engine::GameObject* element = Element(path);
    const engine::Text* text = element ? element->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : "(none)";
  }
  /// Lifts Level01's hold on the backpack, as a later level does, for the tests of the backpack itself.
  void OpenBackpack() {
    if (::Vantor::Disable_BackPack* gate = ::Vantor::Disable_BackPack::Instance.get()) gate->disabledAtBeginning = false;
    if (::Vantor::UI_BackpackClose* button = ::Vantor::UI_BackpackClose::Instance.get())
      button->gameObject()->SetActive(true);
    Frames(world, 1);
  }
  /// The one tower standing (samples and towers being removed aside); nullptr when there is none or several.
  ::Vantor::UnitTower* OnlyTower() {
    std::vector<::Vantor::UnitTower*> live;
    for (::Vantor::UnitTower* t : world.FindObjectsOfType<::Vantor::UnitTower>())
      if (!t->isSampleTower && !t->gameObject()->destroyRequested()) live.push_back(t);
    return live.size() == 1 ? live.front() : nullptr;
  }
};

}  // namespace testsupport

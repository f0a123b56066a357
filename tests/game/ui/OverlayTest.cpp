// Health bars, construction bars and floating texts on a headless screen of 800 x 600 with a main camera.
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/TextOverlay.hpp"
#include "game/ui/UITextOverlay.hpp"
#include "game/ui/UIUnitOverlay.hpp"
#include "game/ui/UIUnitOverlayManager.hpp"
#include "game/units/UnitTestWorld.hpp"

using namespace Vantor;

namespace {

// Each test gets a camera and a canvas from SetUp, then calls MakeBars or MakeTexts to hang the
// overlay it needs under that canvas. Units come after the overlay, so the overlay is already
// there when the first damage is dealt.
class OverlayTest : public units_test::UnitTestWorld {
 protected:
  void SetUp() override {
    UnitTestWorld::SetUp();
    engine::Screen::SetSize(800, 600);
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
  }

  // The health bar manager with one bar in its layout ("Bar" and "Image_Overlay" below it).
  UIUnitOverlayManager* MakeBars(bool enabled = true) {
    engine::GameObject* root = world.CreateObject("HealthBars");
    // The root stays inactive while its layout and flags are put together and is switched on last.
    // The bar list is already full when MakeBars returns, without a frame having run, so anything
    // added after the activation would come too late for it.
    root->SetActive(false);
    root->SetParent(canvas);
    auto* manager = root->AddComponent<UIUnitOverlayManager>();
    manager->enableHPOverlay = enabled;
    engine::GameObject* bar = world.CreateObject("HPBar");
    bar->SetParent(root);
    bar->AddComponent<engine::RectTransform>();
    bar->AddComponent<engine::Slider>();
    bar->AddComponent<UIUnitOverlay>();
    for (const char* name : {"Bar", "Image_Overlay"}) {
      engine::GameObject* child = world.CreateObject(name);
      child->SetParent(bar);
      child->AddComponent<engine::Image>();
    }
    root->SetActive(true);
    return manager;
  }

  // Counts the bars whose own object is active. Hidden bars stay in the list for reuse, so the
  // list's size says nothing about how many are on screen.
  int BarsShown(const UIUnitOverlayManager& manager) const {
    int shown = 0;
    for (const auto& bar : manager.unitOverlayList) shown += bar->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }

  UITextOverlay* MakeTexts(bool enabled = true) {
    engine::GameObject* root = world.CreateObject("Texts");
    root->SetActive(false);
    root->SetParent(canvas);
    auto* overlay = root->AddComponent<UITextOverlay>();
    overlay->enableTextOverlay = enabled;
    // One template text is enough: the overlay fills its list up to at least "Text 19" from it.
    engine::GameObject* text = world.CreateObject("Text 0");
    text->SetParent(root);
    text->AddComponent<engine::RectTransform>();
    // Must be set before the activation below, because this size becomes defaultFontSize, the base
    // that later scales multiply.
    text->AddComponent<engine::Text>()->fontSize = 16;
    root->SetActive(true);
    return overlay;
  }

  void Frames(int n) { testsupport::Frames(world, n); }

  engine::GameObject* canvas = nullptr;
};

TEST_F(OverlayTest, ABarShowsFromTheFirstDamageUntilFullHealthOrDeath) {
  UIUnitOverlayManager* manager = MakeBars();
  ASSERT_EQ(manager->unitOverlayList.size(), 20u);
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = u.HP = 10; });
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 0) << "full health has no bar";

  unit->ApplyDamage(3);
  Frames(1);
  ASSERT_EQ(BarsShown(*manager), 1);
  UIUnitOverlay* bar = manager->unitOverlayList[0].get();
  EXPECT_EQ(bar->unit.get(), unit);
  // 10 - 3 leaves 7 of 10 hit points, so the slider stands at 0.7.
  EXPECT_FLOAT_EQ(bar->sliderHP->value(), 0.7f);
  unit->ApplyDamage(1);
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 1) << "a unit has one bar however often it is hit";

  // 10 - 3 - 1 + 4 is exactly 10 again. The unit must also leave unitList, not merely lose its
  // bar.
  unit->RestoreHP(4);
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 0) << "healed to full";
  EXPECT_TRUE(manager->unitList.empty());

  // A unit that was healed and dropped must be able to get a bar a second time.
  unit->ApplyDamage(2);
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 1);
  unit->ApplyDamage(100);
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 0) << "dead";
}

TEST_F(OverlayTest, ATowersFullHealthCountsItsPerkHitPoints) {
  UIUnitOverlayManager* manager = MakeBars();
  // The perk raises a tower's full health from 10 to 15, so a tower at 10 counts as damaged and
  // shows 10 / 15, about 0.67.
  TowerPerks().HP = 5;
  Unit* tower = MakeUnit([](Unit& u) {
    u.isTower = true;
    u.defaultHP = 10;
  });
  tower->HP = 10;  // its own full health, but 5 short of the perk's
  ::Vantor::Vantor::OnUnitDamaged(tower);
  Frames(1);
  ASSERT_EQ(BarsShown(*manager), 1);
  EXPECT_FLOAT_EQ(manager->unitOverlayList[0]->sliderHP->value(), 10.0f / 15);
}

TEST_F(OverlayTest, NoBarWhenHealthBarsAreOff) {
  UIUnitOverlayManager* manager = MakeBars(false);
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = u.HP = 10; });
  Frames(1);
  unit->ApplyDamage(3);
  Frames(1);
  EXPECT_EQ(BarsShown(*manager), 0);
}

// Activation prepares 20 bars. All 21 units are hurt before the next frame, so no bar comes free
// in between and the list has to grow by one.
TEST_F(OverlayTest, TwentyOneDamagedUnitsCloneOneMoreBar) {
  UIUnitOverlayManager* manager = MakeBars();
  std::vector<Unit*> units;
  for (int i = 0; i < 21; ++i) units.push_back(MakeUnit([](Unit& u) { u.defaultHP = u.HP = 10; }));
  Frames(1);
  for (Unit* u : units) u->ApplyDamage(1);
  Frames(1);
  EXPECT_EQ(manager->unitOverlayList.size(), 21u);
  EXPECT_EQ(BarsShown(*manager), 21);
}

TEST_F(OverlayTest, TextSizeIsTheScaledDefaultRoundedHalvesToEven) {
  UITextOverlay* overlay = MakeTexts();
  ASSERT_FLOAT_EQ(overlay->defaultFontSize, 16);
  struct Case {
    float scale;
    float size;
  };
  // With a default of 16, 1.03125 gives 16.5 and 1.09375 gives 17.5. Both scales are exact in
  // binary, so these are true ties: the first goes down to 16 and the second up to 18, the even
  // neighbour each time.
  for (const Case& c : {Case{1.5f, 24}, Case{1.25f, 20}, Case{1.03125f, 16}, Case{1.09375f, 18}, Case{1, 16}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_FLOAT_EQ(overlay->FontSizeFor(c.scale), c.size);
  }
  // Show is static and takes effect at once; the text is checked without running a frame.
  TextOverlay::Show({0, 0, 0}, "12", 1.5f);
  engine::Text* shown = overlay->textOverlayList[0].get();
  EXPECT_EQ(shown->text, "12");
  EXPECT_FLOAT_EQ(shown->fontSize, 24);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
}

TEST_F(OverlayTest, AUnitsDamageTextRisesAndIsFreeAgainAfterHalfASecond) {
  UITextOverlay* overlay = MakeTexts();
  EXPECT_EQ(overlay->textOverlayList[19]->gameObject()->name(), "Text 19");
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = u.HP = 10; });
  Frames(1);
  unit->ApplyDamage(3);
  engine::Text* text = overlay->textOverlayList[0].get();
  ASSERT_EQ(text->text, "3");
  // Read before a frame has passed, so it is the height the text starts from.
  const float startY = text->transform().localPosition().y;
  Frames(10);
  EXPECT_GT(text->transform().localPosition().y, startY);
  RunSeconds(0.5f);
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->transform().localScale(), engine::Vec3(1)) << "the zoom ends where it began";
}

TEST_F(OverlayTest, TextsLeaveTheSharedGeneratorAloneAndShowNothingWhenOff) {
  UITextOverlay* overlay = MakeTexts(false);
  engine::Random::Seed(99);
  // The switch is read on each call to Show: turning it on below is enough, without activating the
  // overlay again.
  TextOverlay::Show({0, 0, 0}, "5", 1);
  EXPECT_EQ(overlay->textOverlayList[0]->text, "");
  overlay->enableTextOverlay = true;
  TextOverlay::Show({0, 0, 0}, "5", 1);
  EXPECT_EQ(overlay->textOverlayList[0]->text, "5");
  // The shared generator must still give the first value of its seed. If showing a text drew even
  // one number from it, seeded combat rolls would shift whenever texts were on.
  EXPECT_EQ(engine::Random::Value(), engine::RandomGenerator(99).Value());
}

}  // namespace

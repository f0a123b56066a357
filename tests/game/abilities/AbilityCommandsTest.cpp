// Casting, items and perks as player commands: what the command layer records and replays, and the backpack's
// stored item counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace abilities_test {
namespace {

using Vantor::AbilityManager;
using Vantor::PerkManager;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;
namespace Prefs = engine::PlayerPrefs;

using AbilityCommandsTest = AbilityTestWorld;

// Commands give an item by this number while the stored counts go by its name, so the two must
// keep meaning the same item.
constexpr int kLifeItem = 0;  // "Life" in PlayerPrefUtil::ItemIDs

TEST_F(AbilityCommandsTest, TheNewCommandsSurviveAJsonLineExactly) {
  // The list mixes commands with a unit number, with a point alone and with neither. Values such
  // as 0.1 and -3.1 have no exact binary form, so a line written with too few digits would read
  // back as a different command.
  const std::vector<PlayerCommand> commands = {
      PlayerCommand::CastAbility(2, {1.25f, 0, -3.1f}), PlayerCommand::CastAbility(0, {0.1f, 0.2f, 0.3f}, 17),
      PlayerCommand::UseItem(3, {-7.5f, 0, 2}, 4), PlayerCommand::CancelAbilityTarget(), PlayerCommand::BuyPerk(12)};
  for (const PlayerCommand& command : commands) {
    SCOPED_TRACE(PlayerCommands::KindName(command.kind));
    // A default command and frame 0 are the starting point, so a field that the line leaves out
    // shows up as a difference.
    PlayerCommand read;
    int frame = 0;
    const std::string line = PlayerCommands::ToJsonLine(command, 99);
    ASSERT_TRUE(PlayerCommands::FromJsonLine(line, read, frame)) << line;
    EXPECT_EQ(read, command) << line;
    EXPECT_EQ(frame, 99);
  }
  EXPECT_STREQ(PlayerCommands::KindName(Vantor::_PlayerCommandKind::BuyPerk), "BuyPerk");
}

TEST_F(AbilityCommandsTest, EachItemUsedTakesOneStoredItemAndNeverGoesBelowZero) {
  MakeAbilityLevel();
  PlayerPrefUtil::SetItemCount("Life", 2);
  // Read after the level is made, so the later check holds for whatever life the level starts
  // with.
  const int life = Vantor::GameControl::GetPlayerLife();
  const engine::Vec3 anywhere{4, 0, 4};
  // An empty answer means the command was carried out; a refusal comes back as its message.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(kLifeItem, anywhere)), "");
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 1);
  Frames(1);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(kLifeItem, anywhere)), "");
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 0);
  Frames(1);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(kLifeItem, anywhere)), PlayerCommands::NoItemsMessage());
  // Selecting the ability directly is refused for the same reason as the command, so the stock
  // cannot be passed by either way.
  EXPECT_EQ(AbilityManager::SelectAbility(IndexOf("Potion")), PlayerCommands::NoItemsMessage());
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 0);
  // Two potions add 6 together, and the two refused attempts add nothing.
  EXPECT_EQ(Vantor::GameControl::GetPlayerLife(), life + 6);
  // An ordinary ability changes no item count; an item without an ability in the level is refused.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Twice"), anywhere)), "");
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 0);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(1, anywhere)), PlayerCommands::NoAbilityMessage());
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(6, anywhere)), PlayerCommands::NoItemsMessage());
}

TEST_F(AbilityCommandsTest, ADamagedItemCountReadsAsNoneWithAWarningAndNothingElseIsLost) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, which is what lets them be stored as plain function
    // pointers.
    void (*damage)();
  };
  // Each case writes straight to the stored key behind the "Life" item, with a value that cannot
  // be a count: below zero, text, or not a whole number.
  const Case cases[] = {
      {"negative", [] { Prefs::SetInt("LifeItemCount", -5); }},
      {"text", [] { Prefs::SetString("LifeItemCount", "lots"); }},
      {"real", [] { Prefs::SetFloat("LifeItemCount", 2.5f); }},
  };
  MakeAbilityLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefUtil::SetItemCount("Coin", 3);
    c.damage();
    // A new capture for each case, begun after the damage, so every case has to produce its own
    // warning.
    engine::LogCapture log;
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(kLifeItem, {0, 0, 0})), PlayerCommands::NoItemsMessage());
    EXPECT_TRUE(log.Contains("LifeItemCount", engine::LogLevel::Warning));
    EXPECT_EQ(PlayerPrefUtil::GetItemCount("Coin"), 3);
    // A refused use must not count as a use of the ability either.
    EXPECT_EQ(Named("Potion").usedCount, 0);
  }
}

TEST_F(AbilityCommandsTest, ASingleUnitPickNamesItsUnitAndAStrayNumberIsNoTarget) {
  MakeAbilityLevel();
  // The tower has 40 of its 100 hit points and the number 9, by which the commands below pick it.
  Vantor::UnitTower* tower = TowerAt({2, 0, 0}, 40, 9);
  // No unit has the number 10, and the cast is refused instead of being spent on the bare point.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Mend"), {0, 0, 0}, 10)),
            "Invalid target for ability");
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Mend"), {0, 0, 0}, 9)), "");
  Frames(1);
  // The heal of 20 takes 40 to 60, although the tower stands 2 units from the point given: the
  // number decides who is healed.
  EXPECT_FLOAT_EQ(tower->HP, 60);
  // An index past the end of the level's list is answered with a message.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(40, {0, 0, 0})), PlayerCommands::NoAbilityMessage());
}

TEST_F(AbilityCommandsTest, CancellingThroughTheCommandEndsTheSelectionAtNoCost) {
  MakeAbilityLevel();
  MakeCameraAndGround();
  ASSERT_EQ(AbilityManager::SelectAbility(IndexOf("Strike")), "");
  Frames(3);
  // Makes sure that a selection is really open, since the checks after the cancel would otherwise
  // pass without it.
  ASSERT_TRUE(AbilityManager::IsSelectingTarget());
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CancelAbilityTarget()), "");
  Frames(2);
  EXPECT_FALSE(AbilityManager::IsSelectingTarget());
  // Still the level's starting 100: Strike's price is taken when it fires, not when it is
  // selected.
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 100);
}

TEST_F(AbilityCommandsTest, BuyingAPerkIsACommandThatPaysFromTheLevelsResources) {
  MakeAbilityLevel();
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(1)), "");
  // The perk costs 10 of the first resource, so 100 becomes 90.
  EXPECT_EQ(Vantor::ResourceManager::GetResourceList()[0].value, 90);
  // Buying the same perk again is refused with a message.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(1)), "Purchased");
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(2)), "");
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 80);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(404)), "PerkID doesnt correspond to any perk in the list");
}

TEST_F(AbilityCommandsTest, WithoutAPerkManagerBuyingIsRefused) {
  // The last argument leaves the perk manager out of the level; the two empty callbacks keep the
  // default setup.
  MakeAbilityLevel({}, {}, false);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(1)), PlayerCommands::NoPerksMessage());
}

}  // namespace
}  // namespace abilities_test

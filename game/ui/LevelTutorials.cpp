/*
 * Turns a level's list of card data into live tutorial cards as the level wakes. It copies the
 * canvas template, finds the pattern card in that copy, then clones the pattern once per valid
 * entry, fills in wave, order and text, and hands the clone to the display on the canvas. Faulty
 * data is logged and does not stop the level.
 */
#include "game/ui/LevelTutorials.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Interface.hpp"
#include "game/meta/InfoDB.hpp"
#include "game/meta/UI_InfoDisplay.hpp"
#include "game/ui/UI_Tutorial.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"

namespace Vantor {

void LevelTutorials::Card::Reflect(engine::Fields& f) {
  f("WaveNumber", WaveNumber, engine::Range::AtLeast(1))("Order", Order)("hint", hint);
}

void LevelTutorials::Reflect(engine::Fields& f) { f("cards", cards)("cardsTemplate", cardsTemplate); }

// A missing table counts as a missing key, so every card is then logged and skipped.
bool LevelTutorials::HintExists(const std::string& key) const {
  const InfoDB* table = InfoDB::LoadInfoList("Hints");
  return table && std::find(table->Keys.begin(), table->Keys.end(), key) != table->Keys.end();
}

void LevelTutorials::Awake() {
  const engine::GameObject* source = cardsTemplate.get();
  engine::World* world = gameObject()->world();
  if (!source || !world) {
    engine::Log::Error("LevelTutorials \"{}\": no cards template to make its cards from", gameObject()->name());
    return;
  }
  // The pattern is searched for in this copy, so the template itself stays unchanged and can serve
  // again.
  engine::GameObject* canvas = world->Instantiate(*source);
  auto* shown = canvas->GetComponent<UI_TutorialDisplay>();
  engine::GameObject* pattern = engine::Interface::FindChild(*canvas, "Card");
  if (!shown || !pattern) {
    engine::Log::Error("LevelTutorials \"{}\": the cards template needs a UI_TutorialDisplay and a child \"Card\"",
                       gameObject()->name());
    return;
  }
  // Set only once both parts are found; after either early return it stays null and no card is
  // made.
  display = shown;
  for (size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    if (!HintExists(card.hint)) {
      engine::Log::Error("LevelTutorials \"{}\": card {} names the hint \"{}\", which the Hints table does not have",
                         gameObject()->name(), i, card.hint);
      // One bad key costs only its own card; later entries are still made.
      continue;
    }
    engine::GameObject* copy = world->Instantiate(*pattern, canvas);
    // Wave 3 with order 1 gives "Card3_1"; two entries with the same wave and order share a name,
    // which nothing here relies on.
    copy->SetName("Card" + std::to_string(card.WaveNumber) + "_" + std::to_string(card.Order));
    auto* tutorial = copy->GetComponent<UI_Tutorial>();
    if (!tutorial) break;  // the pattern is not a card: said below, once
    // Wave and order are filled in before the copy is activated, so code that runs on activation
    // finds them set.
    tutorial->WaveNumber = card.WaveNumber;
    tutorial->Order = card.Order;
    copy->SetActive(true);
    if (UI_InfoDisplay* words = copy->GetComponent<UI_InfoDisplay>()) words->SetDisplay(card.hint);
    shown->_tutorials.emplace_back(tutorial);
    made.emplace_back(tutorial);
  }
  // Tested on the pattern after the loop, so the error appears once however many cards there are,
  // and even when the list is empty.
  if (!pattern->GetComponent<UI_Tutorial>())
    engine::Log::Error("LevelTutorials \"{}\": the card pattern has no UI_Tutorial", gameObject()->name());
}

}  // namespace Vantor

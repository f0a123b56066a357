#pragma once
// The fixed texts other parts of the game show, in both languages, exactly as the game words them: the hero panel's
// select button, the tutorial cards' buttons and the wave banner.
#include <string_view>

#include "game/meta/Languages.hpp"

/// One text in English and in Maori.
struct BilingualText {
  std::string_view english;
  std::string_view maori;
  /// The text in `language` (English for any value but Maori).
  constexpr std::string_view In(Languages::Language language) const {
    return language == Languages::Language::Maori ? maori : english;
  }
};

namespace FixedTexts {
inline constexpr BilingualText Selected{"Selected", "Kopou"};  // hero select button, the chosen hero
inline constexpr BilingualText Select{"Select", "Pāwhiri"};    // hero select button, another hero
inline constexpr BilingualText Skip{"Skip", "Mawhiti"};        // tutorial skip button
inline constexpr BilingualText Next{"Next", "Kōkiri"};         // tutorial next button
inline constexpr BilingualText Close{"Close", "Kōpani"};       // tutorial close button
inline constexpr BilingualText Boss{"Boss !", "Kuku Raho"};    // wave banner, a boss wave
inline constexpr BilingualText Wave{"Wave ", "Ope taua "};     // wave banner, before the wave's number
inline constexpr BilingualText FinalWave{"Final Wave", "Ope tautopenga"};  // wave banner, the last wave
}  // namespace FixedTexts

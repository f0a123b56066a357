#pragma once
// The game's two languages. Every player-visible text exists in both.
class Languages {
 public:
  enum class Language { English = 0, Maori = 1 };
};

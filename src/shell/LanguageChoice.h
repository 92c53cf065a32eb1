#pragma once
// The settings screen's language buttons: each chooses one of the languages the game is shown
// in (in the order Languages::available gives them), and the chosen one's mark shows.

#include "platform/Behaviour.h"

class LanguageChoice : public Behaviour {
public:
  // One per language, in the buttons' order: shown under the language shown now.
  List<Ref<SceneObject>> marks;

  void start() override;
  void choose(int language);
  void describe(Fields& f) override;

private:
  void showMark();
};

#include "level/textCoins.h"

#include "level/LevelFrame.h"
#include "platform/Widgets.h"

TimedRoutine textCoins::incrementVal() {
  co_await seconds(speeed);
  if (value >= updateVal) {
    Text* text = object().get<Text>();
    if (!text) throw MissingReference("text of " + object().path());
    text->setText(levelframe::numberText(updateVal));
    updateVal += 1;
  }
  // Each link of the chain starts the next on this object.
  startRoutine(incrementVal());
}

void textCoins::describe(Fields& f) {
  f("value", value)("updateVal", updateVal)("speeed", speeed);
  f.op("incrementVal", &textCoins::incrementVal);
}

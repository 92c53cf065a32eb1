#pragma once
// The age slider's value text: shows the slider's value as it moves, and the age save button
// copies it to the editor's age display and the store. It sits on the text object, on or
// under the slider.

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <memory>
#include <string>

class SCLIDERVALUETEXT : public Behaviour {
  Ref<Slider> slider; // this object's or its nearest parent's
  Ref<Text> textComp; // this object's own text

public:
  Ref<Text> age; // the editor's age display

private:
  std::string agetext; // what save stores under "AGE"

public:
  ~SCLIDERVALUETEXT() override;
  void wake() override;
  void start() override;
  void UpdateText(float value);
  void save();
  void describe(Fields& f) override;

private:
  // The slider may outlive this text; its listener checks that the text is still there.
  std::shared_ptr<SCLIDERVALUETEXT*> self_ = std::make_shared<SCLIDERVALUETEXT*>(this);
};

// A number in general format, as the slider text shows it: up to 7 significant digits,
// whole values without a decimal point (30 shows as 30).
std::string generalNumber(float value);

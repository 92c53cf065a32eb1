/*
 * Keeps a text in step with a slider. wake must run first, as it finds the slider and text that
 * start uses; from then on each change goes through UpdateText, and save works from the text
 * shown.
 */
#include "shell/SCLIDERVALUETEXT.h"

#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "shell/PrefKeys.h"

#include <cstdio>

std::string generalNumber(float value) {
  char text[32];
  // Seven digits hide the noise of widening a float: 0.1f prints as 0.1. From 10000000 up the form
  // turns to an exponent, 1e+07.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

SCLIDERVALUETEXT::~SCLIDERVALUETEXT() = default;

void SCLIDERVALUETEXT::wake() {
  for (SceneObject* at = &object(); at; at = at->parent())
    if (Slider* found = at->get<Slider>()) {
      slider.set(found);
      break;
    }
  textComp.set(object().get<Text>());
}

void SCLIDERVALUETEXT::start() {
  // The listener runs only on a change, so the first value is written here.
  UpdateText(slider->value());
  std::weak_ptr<SCLIDERVALUETEXT*> alive = self_;
  slider->onValueChanged.push_back([alive](float value) {
    // The lock fails once self_ has gone with this object; removed() covers one that is removed
    // but still exists.
    const auto self = alive.lock();
    if (self && !(*self)->removed()) (*self)->UpdateText(value);
  });
}

void SCLIDERVALUETEXT::UpdateText(float value) {
  textComp->setText(generalNumber(value));
}

void SCLIDERVALUETEXT::save() {
  age->setText(textComp->text());
  agetext = textComp->text();
  prefs().setString(prefkeys::age, agetext);
}

void SCLIDERVALUETEXT::describe(Fields& f) {
  f("slider", slider)("textComp", textComp)("age", age)("agetext", agetext);
  f.op("UpdateText", &SCLIDERVALUETEXT::UpdateText).op("save", &SCLIDERVALUETEXT::save);
}

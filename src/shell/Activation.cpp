/*
 * Switches the object it sits on active or inactive, by name.
 */
#include "shell/Activation.h"

void Activation::show() {
  object().setActive(true);
}

void Activation::hide() {
  object().setActive(false);
}

void Activation::describe(Fields& f) {
  f.op("show", &Activation::show).op("hide", &Activation::hide);
}

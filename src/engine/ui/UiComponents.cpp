/*
 * Registers the user interface's components under the names that scene data uses for them, each
 * with the code that reads its properties. A number outside its range is reported and replaced by
 * a fixed default, so the component never keeps it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scenes/ComponentTypes.h"

namespace engine {

void addUiComponents(ComponentTypes& t) {
  t.add<TextField>("TextField")
      .property("maxLength",
                [](TextField& c, PropertyReader& r) {
                  c.maxLength = r.get(c.maxLength);
                  // A length of 300, for example, is reported and becomes 16, the same default as
                  // in the class.
                  if (c.maxLength < 1 || c.maxLength > 256) {
                    r.fail("a length of 1 to 256 characters");
                    c.maxLength = 16;
                  }
                })
      .field("text", &TextField::text)
      .field("placeholder", &TextField::placeholder);
  t.add<SteeringWheel>("SteeringWheel")
      .property("lock",
                [](SteeringWheel& c, PropertyReader& r) {
                  c.lock = r.get(c.lock);
                  if (c.lock < 10.0f || c.lock > 1080.0f) {
                    r.fail("degrees, 10 to 1080");
                    c.lock = 270.0f;
                  }
                })
      .field("returnSpeed", &SteeringWheel::returnSpeed);
  t.add<ControlLayoutGroup>("ControlLayoutGroup")
      .property("layout", [](ControlLayoutGroup& c, PropertyReader& r) {
        c.layout = r.choice({{"touchButtons", ControlLayout::TouchButtons},
                             {"steeringWheel", ControlLayout::SteeringWheel}},
                            c.layout);
      });
  // Has no properties: its presence on an object is all the information it carries.
  t.add<BackButton>("BackButton");
}

} // namespace engine

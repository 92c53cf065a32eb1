#pragma once
// A picker list of the profile editor, on an object with a SnapList: every time it is shown
// it sweeps to panel 4, then 9, and 0.7 s after being shown settles on the panel stored
// under prefName.

#include "platform/Behaviour.h"
#include "platform/SnapList.h"

#include <string>

class snapToElem : public Behaviour {
public:
  Ref<SceneObject> content; // its children are the list's panels, one per picture
  std::string prefName;     // "DRIVERIMAGE", "COMPANYLOGO" or "flagimage"

  void onEnable() override;
  TimedRoutine scroll();
  void describe(Fields& f) override;

private:
  SnapList& list() const;
};

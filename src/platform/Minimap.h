#pragma once
// The minimap overlay follows its target object.

#include "platform/Component.h"

class SceneObject;

class Minimap : public Component {
public:
  SceneObject* target() const noexcept { return target_; }
  void setTarget(SceneObject& target) noexcept { target_ = &target; }

private:
  SceneObject* target_ = nullptr;
};

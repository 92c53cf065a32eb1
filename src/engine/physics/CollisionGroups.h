#pragma once
// Broadphase groups and masks: moving bodies meet everything, kinematic bodies and static
// shapes do not meet each other (nothing would move), a body without colliders meets nothing.

namespace engine::collision_groups {

constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kEverything = -1;

constexpr int kDynamicMask = kEverything;
constexpr int kFixedMask = kEverything & ~(kStatic | kKinematic);
constexpr int kNothing = 0;

} // namespace engine::collision_groups

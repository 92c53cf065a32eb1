#pragma once
// Rounded corners for contacts between boxes: where a body's box touches another box (a pole,
// a tree's trunk, the corner of a house or a parked car) near one of the body's upright edges,
// Bullet's box-box contact takes the body's face as the normal, so a corner that clips a pole
// by a hand's breadth stops dead on it. For a body whose owner has a cornerRadius, a contact
// within that radius of one of its upright edges takes the normal of the corner rounded to the
// radius: from the rounding's centre to the other box's nearest point. A pole then turns the
// corner aside by how far it overlaps, as rounded bodywork is, a square hit still stops the
// body, and a wall's face keeps its own normal.

#include "platform/Math.h"

class btCollisionObject;

namespace engine {

// Makes the object's contacts pass through the rounding (installed once for all worlds; the
// object's user pointer is its CollisionOwner).
void roundCornerContacts(btCollisionObject& object);

// In the body box's own frame: the centre of the rounding of the corner a contact point is by
// (at the point's height), or the point itself when it is by none.
Vec3 cornerCentre(Vec3 halfExtents, float radius, Vec3 contact);
// The rounded normal (outwards from the body, level) for a contact by one of the body's
// corners, `nearest` being the other box's point nearest the rounding's centre; zero (Bullet's
// normal stands) when the contact is by no corner or the other reaches past the centre.
Vec3 roundedCornerNormal(Vec3 halfExtents, float radius, Vec3 contact, Vec3 nearest);

} // namespace engine

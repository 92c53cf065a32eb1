#include "engine/physics/CornerContacts.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionOwner.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

namespace {

// Normals further than this (the sine of 30 degrees) from the body's level are not side-on.
constexpr float kLevel = 0.5f;

float sign(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

const btBoxShape* boxOf(const btCollisionObjectWrapper& w) {
  const btCollisionShape* shape = w.getCollisionShape();
  return shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE
             ? static_cast<const btBoxShape*>(shape)
             : nullptr;
}

// Bullet's hook: called for each contact point a collision algorithm adds or refreshes between
// two objects of which one asked for it (the hook is Bullet's one global).
bool roundContact(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                  const btCollisionObjectWrapper* wrap1, int, int) {
  for (int side = 0; side < 2; ++side) {
    const btCollisionObjectWrapper& self = *(side == 0 ? wrap0 : wrap1);
    const btCollisionObjectWrapper& other = *(side == 0 ? wrap1 : wrap0);
    const auto* owner =
        static_cast<const CollisionOwner*>(self.getCollisionObject()->getUserPointer());
    if (!owner || owner->cornerRadius <= 0.0f) continue;
    const btBoxShape* box = boxOf(self);
    const btBoxShape* theirs = boxOf(other);
    if (!box || !theirs) continue;
    const btTransform& pose = self.getWorldTransform();
    // Only side-on contacts: what the body rests or climbs on (a slab, a kerb's top) keeps its
    // own normal.
    const btVector3 up = pose.getBasis().getColumn(1);
    if (std::abs(point.m_normalWorldOnB.dot(up)) > kLevel) continue;
    const btTransform& theirPose = other.getWorldTransform();
    const Vec3 half = toGlm(box->getHalfExtentsWithMargin());
    const Vec3 contact =
        toGlm(pose.invXform(side == 0 ? point.m_positionWorldOnA : point.m_positionWorldOnB));
    const Vec3 centre = cornerCentre(half, owner->cornerRadius, contact);
    if (centre == contact) continue;
    // The other box's point nearest the corner's centre, in this box's frame.
    const btVector3 inTheirs = theirPose.invXform(pose(toBullet(centre)));
    const btVector3 theirHalf = theirs->getHalfExtentsWithMargin();
    btVector3 nearest = inTheirs;
    nearest.setMax(-theirHalf);
    nearest.setMin(theirHalf);
    const Vec3 normal = roundedCornerNormal(half, owner->cornerRadius, contact,
                                            toGlm(pose.invXform(theirPose(nearest))));
    if (normal == Vec3(0.0f)) continue;
    const btVector3 outwards = pose.getBasis() * toBullet(normal);
    // Bullet's normal is on the second object, pointing at the first.
    point.m_normalWorldOnB = side == 0 ? -outwards : outwards;
    return false;
  }
  return false;
}

} // namespace

Vec3 cornerCentre(Vec3 half, float radius, Vec3 contact) {
  const float r = std::min({radius, half.x, half.z});
  if (r <= 0.0f) return contact;
  if (std::abs(contact.x) < half.x - r || std::abs(contact.z) < half.z - r) return contact;
  return {sign(contact.x) * (half.x - r), contact.y, sign(contact.z) * (half.z - r)};
}

Vec3 roundedCornerNormal(Vec3 half, float radius, Vec3 contact, Vec3 nearest) {
  const Vec3 centre = cornerCentre(half, radius, contact);
  if (centre == contact) return Vec3(0.0f);
  Vec3 out(nearest.x - centre.x, 0.0f, nearest.z - centre.z);
  const float length = glm::length(out);
  if (length < 1e-4f) return Vec3(0.0f);
  out /= length;
  // Only outwards through the corner's own quarter: anything else (the other box reaching past
  // the corner's centre) leaves Bullet's normal.
  if (out.x * sign(contact.x) < 0.0f || out.z * sign(contact.z) < 0.0f) return Vec3(0.0f);
  return out;
}

void roundCornerContacts(btCollisionObject& object) {
  gContactAddedCallback = roundContact;
  object.setCollisionFlags(object.getCollisionFlags() |
                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

} // namespace engine

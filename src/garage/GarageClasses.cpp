/*
 * Ties the showroom's behaviour types, and the two garage statics that outlive a scene, to the
 * exact strings the registry knows them by.
 */
#include "garage/GarageClasses.h"

#include "garage/RotateCamWithTouch.h"
#include "garage/garage.h"
#include "garage/vehicleProperties.h"

void registerGarageClasses(Registry& registry) {
  registry.add<garage>("garage");
  registry.add<vehicleProperties>("vehicleProperties");
  registry.add<RotateCamWithTouch>("RotateCamWithTouch");
  registry.addStatic("garage", "vehicleNo", garage::vehicleNo);
  registry.addStatic("garage", "currentCountryName", garage::currentCountryName);
}

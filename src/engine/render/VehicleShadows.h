#pragma once
// Vehicles cast a blob shadow without asking: each object with a Vehicle and a solid
// BoxCollider, and no BlobShadow of its own, is given one a little larger than its body, on
// the ground at its origin. The renderer then draws it as any other BlobShadow.

namespace engine {

class Scene;

void giveVehiclesShadows(Scene& scene);

} // namespace engine

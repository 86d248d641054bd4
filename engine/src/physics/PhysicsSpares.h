#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/math/Vector3.h"
#include "physics/PhysicsActor.h"

namespace engine {

class Collider;

// Removed actors, and the parts (shape and Bullet object, out of the world) of bodies and
// colliders that went: taken again, and remade in place, by the next ones of the same kind, so
// bodies that come and go allocate nothing. Spares made for copies of templates go to copies
// first; blank spares, made while a scene loads, only to what comes after the load.
class PhysicsSpares {
public:
    PhysicsSpares();

    // Blank parts and actors for the colliders and bodies that first come after the load (a
    // finish's collectors switched on), up to a fixed number of each.
    void AddBlanks();
    // Parts and actors for `copies` copies of a template whose one collider is `only`, centred
    // on its object of `scale`; with a Bullet body when `body`.
    void MakeForCopies(const Collider& only, Vector3 scale, bool body, int copies);

    // An actor for a template copy or not, for a body or a static collider; null when none fits.
    std::unique_ptr<PhysicsActor> TakeActor(bool copy, bool body, bool afterLoad);
    // A part for one collider of `kind`, with a Bullet body when `rigid`; null when none fits.
    std::unique_ptr<PhysicsPart> TakePart(const std::type_info& kind, bool copy, bool rigid,
                                          bool afterLoad);
    // Keeps a removed actor or part (kept apart for template copies when it was one's), or lets
    // it go when there are enough.
    void GiveActor(std::unique_ptr<PhysicsActor> actor, bool forCopies);
    void GivePart(std::unique_ptr<PhysicsPart> part, bool forCopies);

private:
    std::vector<std::unique_ptr<PhysicsActor>> actors_;
    std::vector<std::unique_ptr<PhysicsPart>> parts_;
};

}  // namespace engine

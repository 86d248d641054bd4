/*
 * Gives the math tests tolerance checks for vectors and rotations, with failure text that says how
 * the two values differ.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The tolerance bounds the straight-line distance between the two points, not the error of each
// component.
inline testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected,
                                           float tolerance = 1e-4f) {
    // A NaN distance makes this comparison false, so it ends as a failure.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Compares rotations rather than components, since q and -q are the same rotation.
inline testing::AssertionResult RotationNear(Quaternion actual, Quaternion expected,
                                             float toleranceDegrees = 0.05f) {
    const float angle = Angle(actual, expected);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace engine

/*
 * Binds the content names weight and target to the TestCrate members that hold them.
 */
#include "tests/engine/content/TestCrate.h"

#include "engine/content/ComponentRegistry.h"

namespace engine::test {

PD_COMPONENT(TestCrate, "A crate of the test content.") {
    fields.Add("weight", &TestCrate::weight);
    fields.Add("target", &TestCrate::target);
}

}  // namespace engine::test

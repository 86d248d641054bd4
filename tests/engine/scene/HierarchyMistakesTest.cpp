/*
 * Checks that misuse of the hierarchy and of object ids is logged and otherwise changes nothing.
 * LogCapture is created after the objects, and the tests count and read the lines it collects from
 * there on.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using EngineMistakes = EngineTestFixture;

TEST_F(EngineMistakes, AParentCycleIsReportedAndLeavesTheTreeAsItWas) {
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* child = engine.CreateObject("Child", root);
    SceneObject* grandchild = engine.CreateObject("Grandchild", child);
    LogCapture log;

    // Root goes under its own grandchild, then child under itself; each is refused with one line
    // that gives the full path.
    root->SetParent(grandchild);
    child->SetParent(child);

    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(grandchild->Parent(), child);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("'Root/Child/Grandchild' is below 'Root'"), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[1].find("'Root/Child' cannot be its own parent"), std::string::npos)
        << log.lines[1];
}

TEST_F(EngineMistakes, ABadHandleIsReportedButAGoneOneIsJustNull) {
    SceneObject* object = engine.CreateObject("Crate");
    const ObjectId id = object->Id();
    LogCapture log;
    engine.Destroy(object);
    // Destroy acts at the end of the frame, so the id goes stale only after this.
    Frames(1);
    EXPECT_EQ(Object::Resolve(id), nullptr);
    EXPECT_EQ(Object::Resolve(ObjectId{}), nullptr);
    EXPECT_TRUE(log.lines.empty());

    // A generation 100 ahead was never handed out, unlike the stale one above.
    EXPECT_EQ(Object::Resolve(ObjectId{id.index, id.generation + 100}), nullptr);
    EXPECT_EQ(Object::Resolve(ObjectId{0xFFFFFFu, 1}), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("was never issued"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("bad handle: no object ever had slot 16777215"), std::string::npos)
        << log.lines[1];
}

}  // namespace
}  // namespace engine::test

/*
 * Draws level maps from the shipped scenes into a temporary folder and compares them byte for byte
 * with the committed pictures, then checks the error text for requests that can't be met. The
 * level list drives the comparison, so a level added to it needs a picture in docs/maps.
 */
#include <gtest/gtest.h>

#include "app/levels/LevelList.h"
#include "app/levels/LevelMap.h"
#include "engine/Engine.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

// The maps in docs/ are drawn from the level scenes; this keeps them from
// going stale, and a new level from going without one.
TEST(LevelMaps, DocsHoldTheMapOfEveryLevelAsDrawnNow) {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    const engine::Result<LevelList> list = ReadLevelList(engine.GetContent());
    ASSERT_TRUE(list) << list.Error();
    engine::test::TempDirectory folder;
    for (const std::string& level : list->levels) {
        // Each level overwrites the same map.png, so the comparison has to happen within the same
        // turn of the loop.
        const engine::Result<> written =
            WriteLevelMap(engine.GetContent(), level, (folder / "map.png").string());
        ASSERT_TRUE(written) << written.Error();
        EXPECT_EQ(engine::test::ReadFile(folder / "map.png"),
                  engine::test::ReadFile(PD_SOURCE_DIR "/docs/maps/" + level + ".png"))
            << "docs/maps/" << level << ".png is out of date: run scripts/gen-docs.sh";
    }
}

TEST(LevelMaps, AnUnknownLevelASceneThatIsNoLevelOrAFailedWriteIsAClearError) {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    engine::test::TempDirectory folder;
    EXPECT_EQ(WriteLevelMap(engine.GetContent(), "Nowhere", (folder / "a.png").string()).Error(),
              "--map: no level scene scenes/Nowhere.json");
    // The folder "missing" is never created, so the file can't be opened for writing.
    const engine::Result<> unwritable =
        WriteLevelMap(engine.GetContent(), "Level1", (folder / "missing" / "a.png").string());
    EXPECT_FALSE(unwritable);
    EXPECT_NE(unwritable.Error().find("cannot write"), std::string::npos) << unwritable.Error();
    // On Linux /dev/full opens normally and fails on writing, so this covers an error that shows
    // up only after the open succeeded.
    EXPECT_EQ(WriteLevelMap(engine.GetContent(), "Level1", "/dev/full").Error(),
              "cannot write /dev/full: No space left on device");
    EXPECT_EQ(WriteLevelMap(engine.GetContent(), "UIScene", (folder / "a.png").string()).Error(),
              "--map: scenes/UIScene.json is no level: it has no Player runner");
}

}  // namespace
}  // namespace app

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
    const LevelList list = ReadLevelList(engine.GetContent());
    ASSERT_FALSE(list.levels.empty()) << list.error;
    engine::test::TempDirectory folder;
    for (const std::string& level : list.levels) {
        std::string error;
        ASSERT_TRUE(WriteLevelMap(engine.GetContent(), level, (folder / "map.png").string(), error))
            << error;
        EXPECT_EQ(engine::test::ReadFile(folder / "map.png"),
                  engine::test::ReadFile(PD_SOURCE_DIR "/docs/maps/" + level + ".png"))
            << "docs/maps/" << level << ".png is out of date: run scripts/gen-docs.sh";
    }
}

TEST(LevelMaps, AnUnknownLevelOrAnUnwritableFileIsAClearError) {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    engine::test::TempDirectory folder;
    std::string error;
    EXPECT_FALSE(WriteLevelMap(engine.GetContent(), "Nowhere", (folder / "a.png").string(), error));
    EXPECT_EQ(error, "--map: no level scene scenes/Nowhere.json");
    EXPECT_FALSE(WriteLevelMap(engine.GetContent(), "Level1",
                               (folder / "missing" / "a.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace app

/*
 * Checks how a resource button keeps its badge, its grey look and the stored count in step, and
 * which events a tap raises. The fixture opens the game panel and reads those values back; one
 * test taps through the whole stock and on into the resources panel, while a parameterized one
 * sets a stock and calls the click handler once. The stock lives in GameManager and the events are
 * static, so listeners are removed again before the locals they point to go away.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/ResourceButton.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

class ResourceButtonTest : public testing::UISceneFixture {
protected:
    // Opens the game panel through the controller, without a tap on Play, then runs a frame before
    // anything is read.
    void StartRun() {
        Launch();
        Controller()->ShowGameCanvas();
        Frame();
    }
    std::string Badge(const std::string& button) {
        return Find("Game/" + button + "/Badge/Count")->GetComponent<engine::TextLabel>()->text;
    }
    // Its own flag: the game panel may be gone once the run has ended.
    bool BadgeShown(const std::string& button) {
        return Find("Game/" + button + "/Badge")->ActiveSelf();
    }
    int Stock(GameResouces resource) { return GameManager::gameResouces->Get(resource); }
    bool Dimmed(const std::string& button) {
        return Find("Game/" + button)->GetComponent<engine::Button>()->dimmed;
    }
};

// The stock is on the button from the start; at 0 the button is grey, and a
// tap on it opens the resources panel over the frozen race, with a way back.
TEST_F(ResourceButtonTest, TapsCountTheStockDownAndAnEmptyButtonOpensTheResourcesOverTheRace) {
    StartRun();
    EXPECT_TRUE(BadgeShown("Magnet"));
    EXPECT_EQ(Badge("Magnet"), "7");
    testing::EventCounter magnets;
    GameCanvas::onMagnet.Subscribe<&testing::EventCounter::Raised>(&magnets);
    // Here left is the stock expected after the tap: the first round goes from 7 to 6 with 1 event
    // raised, the last from 1 to 0 with 7. The button is checked before the tap, while at least
    // one unit remains, so it must not be grey yet.
    for (int left = 6; left >= 0; --left) {
        EXPECT_FALSE(Dimmed("Magnet"));
        Tap("Game/Magnet");
        EXPECT_EQ(Badge("Magnet"), std::to_string(left));
        EXPECT_EQ(Stock(GameResouces::Magnet), left);
        EXPECT_EQ(magnets.count, 7 - left);
    }
    EXPECT_TRUE(Dimmed("Magnet"));
    EXPECT_FALSE(Dimmed("Shakes"));
    // Listens only from here, so that its list shows whether opening or closing the resources
    // panel changed the level state.
    testing::StateRecorder recorder;
    Tap("Game/Magnet");
    EXPECT_EQ(Badge("Magnet"), "0");
    EXPECT_EQ(Stock(GameResouces::Magnet), 0);
    // The eighth tap found no stock, so it must not raise onMagnet again.
    EXPECT_EQ(magnets.count, 7);
    EXPECT_EQ(GameManager::rewardResource, GameResouces::Magnet);
    EXPECT_TRUE(Shown("Resources"));
    EXPECT_TRUE(context.Engine().IsPaused());
    Tap("Resources/Close");
    EXPECT_FALSE(Shown("Resources"));
    EXPECT_FALSE(context.Engine().IsPaused());
    EXPECT_TRUE(Shown("Game"));
    EXPECT_TRUE(recorder.states.empty()) << "the race was never ended";
    EXPECT_EQ(Stock(GameResouces::Shakes), 7) << "the other button's stock is untouched";
    // The event is static and was given the address of a local counter, so the subscription has to
    // end before the test returns. The checks above are EXPECTs, which let a failed test still
    // reach this line.
    GameCanvas::onMagnet.Unsubscribe<&testing::EventCounter::Raised>(&magnets);
}

struct StoredStock {
    const char* name;
    GameResouces buttonResource;
    int stored;  // the count of the button's resource before the tap
    // The badge text after the tap. It does not go below 0: a stored -3 shows as "0" while the
    // count itself stays -3.
    const char* label;
    int after;
    // Chooses which of the two events must be raised; the other must stay silent.
    bool outOfResource;
};

class OneTap : public ResourceButtonTest, public ::testing::WithParamInterface<StoredStock> {};

TEST_P(OneTap, SpendsAUnitOrReportsNoneLeft) {
    StartRun();
    auto* button = Find("Game/Shakes")->GetComponent<ResourceButton>();
    // The Shakes button is given the case's resource, so even None can be tried on a real button,
    // and its badge is still found under Shakes.
    button->gameResouce = GetParam().buttonResource;
    GameManager::gameResouces->Set(GetParam().buttonResource, GetParam().stored);
    std::vector<std::pair<GameResouces, int>> uses;
    std::vector<GameResouces> outs;
    // A local struct cannot use the variables of the function around it, so it reaches the two
    // vectors through pointers.
    struct Listener {
        std::vector<std::pair<GameResouces, int>>* uses;
        std::vector<GameResouces>* outs;
        void Use(GameResouces resource, int count) { uses->push_back({resource, count}); }
        void Out(GameResouces resource) { outs->push_back(resource); }
    } listener{&uses, &outs};
    ResourceButton::onUseResource.Subscribe<&Listener::Use>(&listener);
    ResourceButton::onOutOfResource.Subscribe<&Listener::Out>(&listener);

    // No frame runs between this call and the checks, so the badge and the stock must be right as
    // soon as the handler returns.
    button->onClick();

    EXPECT_EQ(Badge("Shakes"), GetParam().label);
    EXPECT_EQ(GameManager::gameResouces->Get(GetParam().buttonResource), GetParam().after);
    using Uses = std::vector<std::pair<GameResouces, int>>;
    // A tap spends one unit at most. With 1 stored, the expected use is Shakes with a count of 1
    // and the stock ends at 0; with 0 stored, no use is expected and Shakes is reported as out.
    const Uses expectedUses =
        GetParam().outOfResource ? Uses{} : Uses{{GetParam().buttonResource, 1}};
    const std::vector<GameResouces> expectedOuts = GetParam().outOfResource
                                                       ? std::vector{GetParam().buttonResource}
                                                       : std::vector<GameResouces>{};
    EXPECT_EQ(uses, expectedUses);
    EXPECT_EQ(outs, expectedOuts);
    EXPECT_TRUE(BadgeShown("Shakes"));
    ResourceButton::onUseResource.Unsubscribe<&Listener::Use>(&listener);
    ResourceButton::onOutOfResource.Unsubscribe<&Listener::Out>(&listener);
}

// The cases lie on both sides of the limit: 1 is still spent, while 0 and -3 are reported as out
// and left unchanged.
INSTANTIATE_TEST_SUITE_P(
    Stocks, OneTap,
    ::testing::Values(StoredStock{"Seven", GameResouces::Shakes, 7, "6", 6, false},
                      StoredStock{"LastOne", GameResouces::Shakes, 1, "0", 0, false},
                      StoredStock{"Empty", GameResouces::Shakes, 0, "0", 0, true},
                      StoredStock{"Negative", GameResouces::Shakes, -3, "0", -3, true},
                      StoredStock{"NoResource", GameResouces::None, 0, "0", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceButtonTest, WithoutAStockATapDoesNothing) {
    StartRun();
    // With the stock object gone, the tap has nothing to count down: the badge keeps the 7 it
    // showed before and the race goes on.
    GameManager::gameResouces.reset();
    Tap("Game/Magnet");
    EXPECT_EQ(Badge("Magnet"), "7");
    EXPECT_EQ(GameManager::levelState, LevelState::LevelStarted);
}

TEST_F(ResourceButtonTest, AfterARewardedVideoTheLabelShowsTheStock) {
    StartRun();
    auto* button = Find("Game/Magnet")->GetComponent<ResourceButton>();
    // The first value differs from the 7 shown at the start, so the handler must really rewrite
    // the badge; -1 must show as "0".
    for (const auto& [stored, label] : {std::pair{4, "4"}, std::pair{0, "0"}, std::pair{-1, "0"}}) {
        GameManager::gameResouces->Set(GameResouces::Magnet, stored);
        button->RewardedVideoAdClosedEvent();
        EXPECT_EQ(Badge("Magnet"), label);
    }
}

}  // namespace
}  // namespace game

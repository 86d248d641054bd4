/*
 * Drives the screens of the UI scene and checks what the player would see: the panels shown, the
 * level state, the links opened and the level loaded. Tests launch the scene through the fixture,
 * act by a tap, a controller call or a static event, and then run frames where a delay or a reload
 * has to pass. Where several cases share their steps, a table of parameters carries the inputs and
 * the expected results. Level state and events are static, so a test that subscribes its own
 * counters also unsubscribes them.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/MainCanvas.h"
#include "game/ui/ResourceButton.h"
#include "tests/CaseName.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

class ScreensTest : public testing::UISceneFixture {};

// Which kinds of input deliver the tap; the name becomes the suffix of the test's name.
struct Press {
    const char* name;
    bool pointer;
    bool touch;
};

class PressOnTheMainScreen : public ScreensTest, public ::testing::WithParamInterface<Press> {};

// One tap may reach us as a touch, as a pointer press, or as both at once.
TEST_P(PressOnTheMainScreen, StartsTheLevelOnce) {
    Launch();
    // Created after the launch, so it holds only the state changes that the press causes.
    testing::StateRecorder recorder;
    engine::Input& input = engine::Input::Current();
    const engine::Vector2 at{540, 1200};
    if (GetParam().pointer) input.InjectPointerDown(at);
    if (GetParam().touch) input.InjectTouchBegan(0, at);
    // Both injections come before this single frame, so in the third case touch and pointer arrive
    // together and must still give one start.
    Frame();
    EXPECT_EQ(recorder.states, std::vector{LevelState::LevelStarted});
    EXPECT_EQ(StartedReports(), 1);
    EXPECT_TRUE(Shown("Game"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PressOnTheMainScreen,
                         ::testing::Values(Press{"Pointer", true, false},
                                           Press{"Touch", false, true},
                                           Press{"TouchAndPointer", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MainScreenTap {
    const char* widget;
    bool pointer;
    bool startsPlay;
    const char* link;  // opened by the tap, or empty
};

class TapOnTheMainScreen : public ScreensTest,
                           public ::testing::WithParamInterface<MainScreenTap> {};

// A press on Rate or Share belongs to that button: it stays on the main
// screen for the release, and the link opens. Anywhere else, play starts.
TEST_P(TapOnTheMainScreen, OpensTheLinkOfItsButtonOrStartsPlay) {
    Launch();
    Tap(std::string("Main/") + GetParam().widget, GetParam().pointer);
    EXPECT_EQ(GameManager::levelState,
              GetParam().startsPlay ? LevelState::LevelStarted : LevelState::LevelIdle);
    EXPECT_EQ(Shown("Main"), !GetParam().startsPlay);
    const std::string link = GetParam().link;
    EXPECT_EQ(openedLinks, link.empty() ? std::vector<std::string>{} : std::vector{link});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TapOnTheMainScreen,
    ::testing::Values(MainScreenTap{"Rate", true, false, "market://details?id=com.example.dash"},
                      MainScreenTap{"Rate", false, false, "market://details?id=com.example.dash"},
                      MainScreenTap{"Share", false, false, "https://dash.example/play"},
                      MainScreenTap{"Play", false, true, ""},
                      MainScreenTap{"Title", true, true, ""}),
    [](const auto& info) {
        // Rate is listed twice, once for each kind of input, so the widget alone would give two
        // tests the same name, which GoogleTest does not accept.
        return std::string(info.param.widget) + (info.param.pointer ? "Pointer" : "Touch");
    });

// A browser away from a phone has no store to rate in: the button goes, Share stays.
TEST_F(ScreensTest, RateIsHiddenWhereNoStoreOpens) {
    engine::LinkOpener& links = engine::LinkOpener::Current();
    // The scheme has to be missing while the launch runs, as that is when the button gets hidden.
    // It is put back straight afterwards, so later users of the opener find it as it was.
    links.allowedSchemes.erase("market");
    Launch();
    links.allowedSchemes.insert("market");
    EXPECT_FALSE(Shown("Main/Rate"));
    EXPECT_TRUE(Shown("Main/Share"));
}

TEST_F(ScreensTest, TheAdsButtonIsNeverVisible) {
    Launch();
    EXPECT_FALSE(Shown("Main/Ads"));
}

TEST_F(ScreensTest, TheLinksAreBuiltFromTheContentSettings) {
    Launch();
    auto* main = Find("Main")->GetComponent<MainCanvas>();
    auto* game = Find("Game")->GetComponent<GameCanvas>();
    // The actions are called directly, so which buttons are visible plays no part and only the
    // built links count. Rating and confirming a review lead to the same store link; the video
    // action leads to the store's web page.
    main->rateAction();
    main->shareAction();
    main->videoAction();
    game->reviewConfirmAction();
    EXPECT_EQ(openedLinks, (std::vector<std::string>{
                               "market://details?id=com.example.dash",
                               "https://dash.example/play",
                               "https://store.example/store/apps/details?id=com.example.dash",
                               "market://details?id=com.example.dash",
                           }));
}

TEST_F(ScreensTest, ThePauseButtonOfALostLevelEndsTheRunAndReloadsIt) {
    Launch(2);
    Tap("Main/Play");
    ASSERT_TRUE(Shown("Game"));
    // The end panel follows a failure only after a short pause, so the game panel and its pause
    // button are still there to be tapped.
    GameManager::SetLevelState(LevelState::LevelFailed);
    Tap("Game/Pause");
    // The state is idle right after the tap, while the reload needs some frames. A lost level does
    // not advance the index, so level 2 comes back.
    EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
    Run(0.2);
    EXPECT_EQ(LoadedLevel(), "L2");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Main"});
}

// The index counts from 0 and the label from 1, so index 2 is shown as "Level 3".
struct CompletedLevel {
    int index;
    const char* label;
    const char* allLevels;  // null: not shown
};

class CompletionLabel : public ScreensTest, public ::testing::WithParamInterface<CompletedLevel> {};

TEST_P(CompletionLabel, NamesTheLevelJustCompleted) {
    Launch(GetParam().index);
    Controller()->ShowGameCanvas();
    GameManager::SetLevelState(LevelState::LevelCompleted);
    // The completion panel comes up about 3.5 s after the state change, so 3.6 s is just past it.
    Run(3.6);
    ASSERT_TRUE(Shown("Complete"));
    EXPECT_EQ(Find("Complete/LevelLabel")->GetComponent<engine::RichTextLabel>()->text,
              GetParam().label);
    EXPECT_EQ(Shown("Complete/AllLevels"), GetParam().allLevels != nullptr);
    if (GetParam().allLevels) {
        EXPECT_EQ(Find("Complete/AllLevels")->GetComponent<engine::TextLabel>()->text,
                  GetParam().allLevels);
    }
    // Continue: the main screen names the level that comes next.
    Tap("Complete/Continue");
    Run(0.3);
    ASSERT_TRUE(Shown("Main"));
    // The index moves on by one and wraps after the fourth level: index 0 gives "Level 2", and
    // index 3 gives (3 + 1) % 4 + 1, so "Level 1".
    EXPECT_EQ(Find("Main/NextLevel")->GetComponent<engine::TextLabel>()->text,
              "Level " + std::to_string((GetParam().index + 1) % 4 + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CompletionLabel,
    ::testing::Values(CompletedLevel{0, "Level 1", nullptr}, CompletedLevel{2, "Level 3", nullptr},
                      CompletedLevel{3, "Level 4", "You finished all 4 levels!"}),
    cases::NamedBy([](const CompletedLevel& c) { return std::string(c.label); }));

// One end panel with its two ways out: a button that is there from the start, and Dismiss, which
// appears after dismissDelay seconds.
struct EndScreen {
    const char* panel;
    const char* button;  // the one that leads on at once
    double dismissDelay;
};

class EndScreenButtons : public ScreensTest, public ::testing::WithParamInterface<EndScreen> {
protected:
    // Looks the panel up anew on each call, because a launch within a test brings a new scene and
    // a kept pointer would refer to the old one.
    engine::UIPanel* Panel() { return Find(GetParam().panel)->GetComponent<engine::UIPanel>(); }
    std::string Dismiss() { return std::string(GetParam().panel) + "/Dismiss"; }
};

TEST_P(EndScreenButtons, HoldTheDismissButtonBackAndStartOverWhenShownAgain) {
    Launch();
    const double delay = GetParam().dismissDelay;
    Controller()->ShowCanvas(Panel());
    EXPECT_TRUE(Shown(std::string(GetParam().panel) + "/" + GetParam().button));
    EXPECT_FALSE(Shown(Dismiss()));
    Run(0.5);
    Controller()->HideCanvas(Panel());
    Controller()->ShowCanvas(Panel());
    // With a delay of 1.0 this point is 0.95 s into the second showing but 1.45 s after the first.
    // A wait left over from the first showing would have revealed the button by now.
    Run(delay - 0.05);
    EXPECT_FALSE(Shown(Dismiss())) << "the wait starts over with the second showing";
    Run(0.1);
    EXPECT_TRUE(Shown(Dismiss()));
}

TEST_P(EndScreenButtons, BothButtonsReturnToIdleAndReload) {
    for (const std::string& button : {std::string(GetParam().button), std::string("Dismiss")}) {
        // Each button gets its own launch, since the first tap has already led away from the end
        // panel.
        Launch(1);
        Controller()->ShowGameCanvas();
        Controller()->ShowCanvas(Panel());
        // Runs just past the delay, as Dismiss cannot be tapped before it appears.
        Run(GetParam().dismissDelay + 0.05);
        Tap(std::string(GetParam().panel) + "/" + button);
        EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle) << button;
        Run(0.2);
        // The panel was only shown and no completion was reported, so the index stays at 1 even
        // for the Complete panel.
        EXPECT_EQ(LoadedLevel(), "L1") << button;
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Main"}) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EndScreenButtons,
                         ::testing::Values(EndScreen{"Complete", "Continue", 1.0},
                                           EndScreen{"Fail", "Replay", 2.0}),
                         [](const auto& info) { return std::string(info.param.panel); });

struct ResourceUse {
    GameResouces resource;
    int magnets, shakes;
};

class UseResource : public ScreensTest, public ::testing::WithParamInterface<ResourceUse> {};

TEST_P(UseResource, RaisesTheEventOfItsResourceOnly) {
    Launch();
    // The events are static and outlive these local counters, so both are unsubscribed at the end.
    // The checks in between are EXPECT, not ASSERT, because an early return would leave the events
    // pointing at dead counters.
    testing::EventCounter magnets, shakes;
    GameCanvas::onMagnet.Subscribe<&testing::EventCounter::Raised>(&magnets);
    GameCanvas::onShake.Subscribe<&testing::EventCounter::Raised>(&shakes);
    Find("Game")->GetComponent<GameCanvas>()->useResource(GetParam().resource, 1);
    EXPECT_EQ(magnets.count, GetParam().magnets);
    EXPECT_EQ(shakes.count, GetParam().shakes);
    GameCanvas::onMagnet.Unsubscribe<&testing::EventCounter::Raised>(&magnets);
    GameCanvas::onShake.Unsubscribe<&testing::EventCounter::Raised>(&shakes);
}

INSTANTIATE_TEST_SUITE_P(Screens, UseResource,
                         ::testing::Values(ResourceUse{GameResouces::Magnet, 1, 0},
                                           ResourceUse{GameResouces::Shakes, 0, 1},
                                           ResourceUse{GameResouces::None, 0, 0}),
                         cases::NamedBy([](const ResourceUse& c) {
                             return engine::EnumName(c.resource);
                         }));

// Mid-race the race waits, frozen, under the resources panel; after the race
// (a won or lost level still on screen) the run ends there as before.
TEST_F(ScreensTest, OutOfResourceShowsTheResourcesPanel) {
    for (const LevelState state : {LevelState::LevelStarted, LevelState::LevelFailed}) {
        Launch();
        Controller()->ShowGameCanvas();
        Frame();
        // Assigned directly instead of through SetLevelState, so no state change is reported and
        // the timed end of a lost level does not start to move panels during the test.
        GameManager::levelState = state;
        ResourceButton::onOutOfResource.Raise(GameResouces::Shakes);
        EXPECT_EQ(GameManager::rewardResource, GameResouces::Shakes);
        EXPECT_TRUE(Shown("Resources"));
        const bool racing = state == LevelState::LevelStarted;
        // During a race the state is kept and the engine pauses, so that closing the panel can
        // resume the same race. After a lost level the state goes to idle and nothing is paused,
        // and closing leads to the main screen.
        EXPECT_EQ(GameManager::levelState, racing ? state : LevelState::LevelIdle);
        EXPECT_EQ(context.Engine().IsPaused(), racing);
        Tap("Resources/Close");
        Run(0.2);
        EXPECT_EQ(Shown("Game"), racing);
        EXPECT_EQ(Shown("Main"), !racing);
        EXPECT_FALSE(context.Engine().IsPaused());
    }
}

TEST_F(ScreensTest, TheGameScreenListensOnlyWhileItIsShown) {
    Launch();
    // After a launch the main screen is up and the game screen hidden, so the event must leave
    // both the reward resource and the panels untouched.
    ResourceButton::onOutOfResource.Raise(GameResouces::Magnet);
    EXPECT_EQ(GameManager::rewardResource, GameResouces::None);
    EXPECT_FALSE(Shown("Resources"));
}

TEST_F(ScreensTest, TheReviewPromptAppearsFromLevelIndexSevenOncePerRun) {
    Launch();
    Controller()->ShowGameCanvas();
    // Index 6 is below the threshold and 7 meets it. Index 8 would meet it too, but the prompt has
    // been used up by then, so the order of the rows matters.
    const struct {
        int gameLevelIndex;
        bool shown;
    } requests[] = {{6, false}, {7, true}, {8, false}};
    for (const auto& request : requests) {
        GameManager::gameLevelIndex = request.gameLevelIndex;
        UIController::onReviewAction.Raise();
        EXPECT_EQ(Shown("Game/Review"), request.shown) << request.gameLevelIndex;
        // Hidden by hand, or the prompt from index 7 would still be up when index 8 is checked.
        Find("Game/Review")->SetActive(false);
    }
    EXPECT_TRUE(GameManager::isReviewRequested);
}

TEST_F(ScreensTest, TheReviewButtonsCloseThePrompt) {
    Launch();
    Controller()->ShowGameCanvas();
    GameManager::gameLevelIndex = 7;
    UIController::onReviewAction.Raise();
    Tap("Game/Review/No");
    EXPECT_FALSE(Shown("Game/Review"));
    EXPECT_TRUE(openedLinks.empty());
    // The event would not bring the prompt up a second time in the same run, so it is reactivated
    // directly to try the other button.
    Find("Game/Review")->SetActive(true);
    Tap("Game/Review/Yes");
    EXPECT_FALSE(Shown("Game/Review"));
    EXPECT_EQ(openedLinks, std::vector<std::string>{"market://details?id=com.example.dash"});
}

}  // namespace
}  // namespace game

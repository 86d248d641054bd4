/*
 * Checks the order, removal and lifetime rules of StaticEvent, whose handlers are member functions
 * bound to an object pointer. The handlers append to one shared list of strings, so a single
 * comparison shows who was called, in which order and with what value. The plain listeners cover
 * subscription and changes made during a raise; the behaviour-based one covers handlers whose
 * owner is destroyed.
 */
#include "engine/events/StaticEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// Shared by the tests in this file, so each one clears it first.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    void OnHit(int value) { calls.push_back(name + ".hit" + std::to_string(value)); }
    void OnOther(int) { calls.push_back(name + ".other"); }
};

TEST(EngineStaticEvent, RaisesInSubscriptionOrderAndDoesNothingWhenEmpty) {
    calls.clear();
    StaticEvent<int> event;
    event.Raise(1);
    EXPECT_FALSE(event.HasSubscribers());

    Listener a{"a"}, b{"b"}, c{"c"};
    event.Subscribe<&Listener::OnHit>(&b);
    event.Subscribe<&Listener::OnHit>(&a);
    event.Subscribe<&Listener::OnHit>(&c);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.hit2", "a.hit2", "c.hit2"}));

    event.Unsubscribe<&Listener::OnHit>(&a);
    event.Unsubscribe<&Listener::OnHit>(&b);
    event.Unsubscribe<&Listener::OnHit>(&c);
    EXPECT_FALSE(event.HasSubscribers());
    calls.clear();
    event.Raise(3);
    EXPECT_TRUE(calls.empty());
}

TEST(EngineStaticEvent, UnsubscribeRemovesOnlyTheLastEqualHandler) {
    calls.clear();
    StaticEvent<int> event;
    Listener a{"a"}, b{"b"};
    event.Subscribe<&Listener::OnHit>(&a);
    event.Subscribe<&Listener::OnHit>(&b);
    event.Subscribe<&Listener::OnHit>(&a);
    event.Subscribe<&Listener::OnOther>(&a);

    // A handler is equal when both method and object match. Removing the later of the two entries
    // for a.OnHit leaves a.hit, b.hit, a.other, while removing the first would put b in front.
    event.Unsubscribe<&Listener::OnHit>(&a);    // the third entry, not the first
    event.Unsubscribe<&Listener::OnOther>(&b);  // never subscribed: ignored
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.hit1", "b.hit1", "a.other"}));
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

// Changes the event from inside its own raise: adds one listener and removes another that has not
// had its turn yet.
struct Meddler {
    StaticEvent<int>* event;
    Listener* late;
    Listener* removed;
    void OnHit(int) {
        calls.push_back("meddler");
        event->Subscribe<&Listener::OnHit>(late);
        event->Unsubscribe<&Listener::OnHit>(removed);
    }
};

TEST(EngineStaticEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    calls.clear();
    StaticEvent<int> event;
    Listener late{"late"}, removed{"removed"};
    Meddler meddler{&event, &late, &removed};
    event.Subscribe<&Meddler::OnHit>(&meddler);
    event.Subscribe<&Listener::OnHit>(&removed);

    // The raise works on the subscribers it started with, so removed is still called and late is
    // not.
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "removed.hit1"}));
    // Otherwise the second raise would run the meddler again and subscribe late a second time.
    event.Unsubscribe<&Meddler::OnHit>(&meddler);
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.hit2"}));
}

// A behaviour that listens while enabled; `victim` is destroyed by its handler.
class TestListener : public Behaviour {
public:
    // One event for all instances, which outlives each test, hence the Clear() before and after
    // use.
    static inline StaticEvent<int> onPing;
    void OnEnable() override { onPing.Subscribe<&TestListener::Ping>(this); }
    void OnDisable() override { onPing.Unsubscribe<&TestListener::Ping>(this); }
    void Ping(int) {
        calls.push_back(Owner()->Name());
        if (victim) Destroy(victim);
    }
    SceneObject* victim = nullptr;
};

using EngineStaticEventOnBehaviours = EngineTestFixture;

TEST_F(EngineStaticEventOnBehaviours, SkipsHandlersOfDestroyedBehaviours) {
    calls.clear();
    TestListener::onPing.Clear();
    auto* first = engine.CreateObject("first")->AddComponent<TestListener>();
    auto* second = engine.CreateObject("second")->AddComponent<TestListener>();
    auto* third = engine.CreateObject("third")->AddComponent<TestListener>();
    first->victim = second->Owner();  // destroyed inside the raise, before its turn

    TestListener::onPing.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    // A behaviour that never unsubscribes is skipped once it is gone, even after
    // its memory has been freed.
    TestListener::onPing.Subscribe<&TestListener::Ping>(third);
    // OnEnable had already subscribed third, so the extra subscription above makes two entries.
    // OnDisable removes just one of them and leaves the other behind.
    Destroy(third->Owner());
    // Lets the frame pass in which the destroyed object is freed.
    Frames(1);
    calls.clear();
    // The owner of second is gone by now, so Ping must not pass the old pointer to Destroy again.
    first->victim = nullptr;
    TestListener::onPing.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    TestListener::onPing.Clear();
}

}  // namespace
}  // namespace engine::test

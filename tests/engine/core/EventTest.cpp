#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

using Journal = std::vector<std::string>;

TEST(Event, CallsListenersInOrderAndForgetsRemovedOnes) {
    Event<int> event;
    Journal journal;
    event.AddListener([&](int value) { journal.push_back("a" + std::to_string(value)); });
    const auto b = event.AddListener([&](int value) { journal.push_back("b" + std::to_string(value)); });
    event.Invoke(1);
    event.RemoveListener(b);
    event.Invoke(2);
    EXPECT_EQ(journal, (Journal{"a1", "b1", "a2"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// A raise calls exactly the listeners present when it began; changes made by its listeners take
// effect from the next raise, and nothing they do frees or moves the listener that is running.
TEST(Event, ListenersChangingTheListDuringARaise) {
    struct Case {
        const char* name;
        Journal secondRaise;
    };
    const Case cases[] = {
        {"removes itself", {"other"}},
        {"removes the next one", {"self"}},
        {"removes every one", {}},
        {"adds one", {"self", "other", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Journal journal;
        const std::string name = c.name;
        Event<>::Token self = 0;
        Event<>::Token other = 0;
        bool done = false;
        // The strings make the listeners big enough to live outside std::function, so a freed or
        // moved listener shows under the sanitizers.
        const std::string selfName = "self";
        self = event.AddListener([&, selfName] {
            journal.push_back(selfName);
            if (done) {
                return;
            }
            done = true;
            if (name == "removes itself") {
                event.RemoveListener(self);
            } else if (name == "removes the next one") {
                event.RemoveListener(other);
            } else if (name == "removes every one") {
                event.RemoveAllListeners();
            } else {
                for (int i = 0; i < 64; ++i) { // enough to grow the list's storage
                    event.AddListener([&, i] {
                        if (i == 0) {
                            journal.push_back("added");
                        }
                    });
                }
            }
            journal.push_back(selfName); // still itself after the change
        });
        other = event.AddListener([&] { journal.push_back("other"); });
        event.Invoke();
        EXPECT_EQ(journal, (Journal{"self", "self", "other"}));
        journal.clear();
        event.Invoke();
        EXPECT_EQ(journal, c.secondRaise);
    }
}

TEST(Event, NestedRaiseSeesRemovalsMadeBeforeItAndTheOuterRaiseStillCallsThem) {
    Event<int> event;
    Journal journal;
    Event<int>::Token last = 0;
    event.AddListener([&](int depth) {
        journal.push_back("first" + std::to_string(depth));
        if (depth == 0) {
            event.RemoveListener(last);
            event.Invoke(1);
        }
    });
    last = event.AddListener([&](int depth) { journal.push_back("last" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(journal, (Journal{"first0", "first1", "last0"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, CopyTakesTheListenersAndTheirTokens) {
    Event<> event;
    int calls = 0;
    const auto token = event.AddListener([&] { ++calls; });
    Event<> copy = event;
    copy.Invoke();
    copy.RemoveListener(token);
    copy.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace eng::test

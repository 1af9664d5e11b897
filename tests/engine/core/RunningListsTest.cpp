#include "engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

/// A component with a name of its own, found by type.
class Probe : public Component {
public:
    explicit Probe(std::string name) : label(std::move(name)) {}
    std::string label;
};

/// Notes its label into a journal every `Update`; `onUpdate` runs after the note.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        m_journal.push_back(m_label);
        if (onUpdate) {
            onUpdate();
        }
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

std::string Found(const World& world) {
    std::string labels;
    for (const Probe* probe : world.FindComponents<Probe>()) {
        labels += probe->label;
    }
    return labels;
}

// The world keeps the searched types' lists as objects and components come and go; what it
// finds must always be what runs, in the order the components joined.
TEST(RunningLists, FindComponentsSeesExactlyWhatRunsInJoinOrder) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& c = world.CreateObject("C");
    a.AddComponent<Probe>("a");
    Probe& bProbe = b.AddComponent<Probe>("b");
    c.AddComponent<Probe>("c");
    EXPECT_EQ(Found(world), "abc");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* found;
    };
    const Step steps[] = {
        {"deactivate b", [&] { b.SetActive(false); }, "ac"},
        {"switch a's probe off", [&] { a.GetComponent<Probe>()->SetEnabled(false); }, "c"},
        {"reactivate b: it keeps its place", [&] { b.SetActive(true); }, "bc"},
        {"c under inactive b",
         [&] {
             b.SetActive(false);
             c.GetTransform().SetParent(&b.GetTransform());
         },
         ""},
        {"c back on top", [&] { c.GetTransform().SetParent(nullptr); }, "c"},
        {"a's probe on, b active",
         [&] {
             a.GetComponent<Probe>()->SetEnabled(true);
             b.SetActive(true);
         },
         "abc"},
        {"b's probe destroyed (gone after the frame)",
         [&] {
             world.DestroyComponent(bProbe);
             world.RunFrame(0.0);
         },
         "ac"},
        {"a destroyed",
         [&] {
             world.Destroy(a);
             world.RunFrame(0.0);
         },
         "c"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Found(world), step.found) << step.what;
    }
}

TEST(RunningLists, TheInHierarchyFlagFollowsEveryParentChange) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& middle = world.CreateObject("Middle");
    GameObject& leaf = world.CreateObject("Leaf");
    middle.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&middle.GetTransform());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.ActiveInHierarchy()) << "middle is still off";
    leaf.GetTransform().SetParent(&root.GetTransform());
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    middle.SetActive(true);
    leaf.GetTransform().SetParent(&middle.GetTransform());
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

// A loop visits what runs when its turn comes: a component switched on during the loop updates
// in that same frame if it joined after the one that switched it on, and from the next frame if
// it joined before; one switched off before its turn is skipped.
TEST(RunningLists, ChangesDuringTheUpdateLoopTakeEffectAsTheLoopReachesThem) {
    World world;
    std::vector<std::string> journal;
    Ticker& early = world.CreateObject("Early").AddComponent<Ticker>(journal, "early");
    Ticker& trigger = world.CreateObject("Trigger").AddComponent<Ticker>(journal, "trigger");
    Ticker& late = world.CreateObject("Late").AddComponent<Ticker>(journal, "late");
    Ticker& skipped = world.CreateObject("Skipped").AddComponent<Ticker>(journal, "skipped");
    world.RunFrame(0.0); // everything starts
    early.SetEnabled(false);
    late.SetEnabled(false);
    journal.clear();

    trigger.onUpdate = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
        skipped.SetEnabled(false);
        trigger.onUpdate = nullptr;
    };
    world.RunFrame(0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger", "late"}));
    journal.clear();
    world.RunFrame(0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "trigger", "late"}));
}

} // namespace
} // namespace eng::test

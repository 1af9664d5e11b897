/*
 * Lets tests read hook order as plain strings, while counters stand in for hooks that run every
 * frame or step, so a journal does not grow with the number of frames.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace eng::test {

/// Records every hook it receives, prefixed with its label, into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates++ == 0) {
            Note("Update");
        }
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { m_journal.push_back(m_label + "." + hook); }
    // Held by reference, so the vector must outlive the component: OnDisable and OnDestroy still
    // write to it during teardown.
    std::vector<std::string>& m_journal;
    std::string m_label;
};

} // namespace eng::test

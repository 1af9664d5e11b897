#pragma once

#include "engine/core/World.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/dialogs/DialogOverlay.h"

#include <string>
#include <vector>

namespace Torvik::Veilbox::test {

/// A dialog that counts its shows and notes them, with its kind, in a shared journal.
class ProbeDialog : public Dialog {
public:
    explicit ProbeDialog(std::vector<std::string>* journal = nullptr) : m_journal(journal) {}

    int shows = 0;
    int completeClosedRuns = 0;

    void Show() override {
        Dialog::Show();
        ++shows;
        if (m_journal) {
            m_journal->push_back("show " + DescribeDialogType(dialogType));
        }
    }

protected:
    void OnDialogCompleteClosed() override {
        Dialog::OnDialogCompleteClosed();
        ++completeClosedRuns;
    }

private:
    std::vector<std::string>* m_journal;
};

/// A world with a dialog manager and its overlay on one persisting object, the probe template in
/// the slots of `Quest`, `Reward`, `LevelSelection` and `Setting`, and counters on both events.
class DialogWorld {
public:
    DialogWorld() {
        eng::GameObject& root = world.CreateObject("DialogDB");
        root.GetTransform().SetPosition({1.5f, -2.0f});
        manager = &root.AddComponent<DialogDB>();
        manager->baseDialogs.resize(15);
        for (const DialogType kind :
             {DialogType::Quest, DialogType::Reward, DialogType::LevelSelection, DialogType::Setting}) {
            manager->baseDialogs[static_cast<std::size_t>(kind)] = ProbeTemplate(DescribeDialogType(kind));
        }
        eng::GameObject& overlayObject = world.CreateObject("DialogOverlay");
        overlayObject.GetTransform().SetParent(&root.GetTransform(), false);
        overlay = &overlayObject.AddComponent<DialogOverlay>();
        manager->onDialogsOpened.AddListener([this] { ++opened; });
        manager->onDialogsClosed.AddListener([this] { ++closed; });
        world.RegisterScene("Gameplay", [](eng::World&) {});
        world.RunFrame(0.016);
    }

    /// A template whose root carries a `ProbeDialog` writing into `journal`.
    eng::TemplatePtr ProbeTemplate(const std::string& name) {
        return eng::MakeTemplate(name, [this, name](eng::World& w) -> eng::GameObject& {
            eng::GameObject& object = w.CreateObject(name);
            object.AddComponent<ProbeDialog>(&journal);
            return object;
        });
    }

    /// Gets a copy of `kind` and shows it under `option`.
    eng::Ref<ProbeDialog> Open(DialogType kind, ShowType option) {
        auto* dialog = static_cast<ProbeDialog*>(manager->GetDialog(kind));
        manager->Show(dialog, option);
        return dialog;
    }

    std::vector<Dialog*> Stack() const {
        std::vector<Dialog*> stack;
        for (const eng::Ref<Dialog>& entry : manager->dialogs) {
            stack.push_back(entry.Get());
        }
        return stack;
    }

    void ResetCounters() {
        opened = 0;
        closed = 0;
        journal.clear();
    }

    eng::World world;
    DialogDB* manager = nullptr;
    DialogOverlay* overlay = nullptr;
    int opened = 0;
    int closed = 0;
    std::vector<std::string> journal;
};

} // namespace Torvik::Veilbox::test

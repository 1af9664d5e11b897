/*
 * Picks one text per frame by priority: a failing store first, then the notice still on its timer,
 * then the next one taken from the shell. `Show` touches the label and the banner only when that
 * text changes, and an empty text means hidden. The timer runs on unscaled time, so slowed or
 * stopped game time does not hold a notice up.
 */
#include "game/ui/StoreBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"

namespace Torvik::Aeloria {

std::string StoreBanner::NoticeText(eng::AppShell::StoreNotice notice) {
    using Notice = eng::AppShell::StoreNotice;
    switch (notice) {
    case Notice::SaveRestored:
        return eng::Tr("Your newest save was damaged — the one before it was restored");
    case Notice::SaveUnreadable:
        return eng::Tr("Your saves could not be read — they were kept aside, the game starts afresh");
    case Notice::KeepByInstalling:
        return eng::Tr("Add Aeloria to your Home Screen to keep your progress");
    case Notice::ExportToKeep:
        return eng::Tr("This browser may clear your progress — export it in the settings to keep a copy");
    }
    return {};
}

// `m_shown` starts empty, so `Show({})` would return early and leave a banner that was built
// visible on screen; it is hidden here instead.
void StoreBanner::Start() {
    if (eng::GameObject* shown = banner.Get()) {
        shown->SetActive(false);
    }
}

void StoreBanner::Update() {
    eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    if (!shell) {
        return;
    }
    if (shell->IsStoreFailing()) {
        // Said for as long as it holds; a notice waiting meanwhile comes after.
        m_noticeLeft = 0.0f;
        Show(eng::Tr("Progress could not be saved — free some space or export it"));
        return;
    }
    m_noticeLeft -= GetTime().unscaledDeltaTime;
    if (m_noticeLeft > 0.0f) {
        return;
    }
    // Asked only once the last notice has run out, because taking another replaces the text on
    // show.
    if (const auto notice = shell->TakeStoreNotice()) {
        m_noticeLeft = kNoticeSeconds;
        Show(NoticeText(*notice));
        return;
    }
    Show({});
}

void StoreBanner::Show(const std::string& said) {
    if (said == m_shown) {
        return;
    }
    m_shown = said;
    if (eng::UIText* label = text.Get()) {
        label->text = said;
    }
    if (eng::GameObject* shown = banner.Get()) {
        shown->SetActive(!said.empty());
    }
    eng::Log::Info(said.empty() ? std::string("store banner hidden") : "store banner: " + said);
}

} // namespace Torvik::Aeloria

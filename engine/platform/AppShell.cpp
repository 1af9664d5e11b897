/*
 * Forwards the game's requests to the plugged-in platform functions, dropping those it lacks. News
 * travels the other way by waiting: a picked file in one slot until the next frame begins, store
 * notices in a queue until taken.
 */
#include "engine/platform/AppShell.h"

#include <algorithm>

namespace eng {

void AppShell::ApplyUpdate() {
    if (IsUpdateReady()) {
        m_backend.applyUpdate();
    }
}

void AppShell::Restart() {
    if (CanRestart()) {
        m_backend.restart();
    }
}

void AppShell::KeepAwake(bool awake) {
    if (awake == m_keptAwake) {
        return;
    }
    // Recorded even without a backend function, so `IsKeptAwake` still reports the last request.
    m_keptAwake = awake;
    if (m_backend.keepAwake) {
        m_backend.keepAwake(awake);
    }
}

void AppShell::OfferFile(const std::string& name, const std::string& text) {
    if (CanOfferFiles()) {
        m_backend.offerFile(name, text);
    }
}

void AppShell::PickFile(PickHandler onPicked) {
    if (!CanPickFiles()) {
        return;
    }
    m_onPicked = std::move(onPicked);
    // A file delivered for an earlier request must not reach the new handler.
    m_picked.reset();
    m_backend.pickFile();
}

void AppShell::DeliverPickedFile(PickedFile file) {
    m_picked = std::move(file);
}

void AppShell::TellStoreNotice(StoreNotice notice) {
    // With A, B waiting, another A changes nothing; once taken, A can queue again.
    if (std::find(m_notices.begin(), m_notices.end(), notice) == m_notices.end()) {
        m_notices.push_back(notice);
    }
}

std::optional<AppShell::StoreNotice> AppShell::TakeStoreNotice() {
    if (m_notices.empty()) {
        return std::nullopt;
    }
    const StoreNotice oldest = m_notices.front();
    m_notices.erase(m_notices.begin());
    return oldest;
}

void AppShell::OnFrameBegin(World&) {
    if (!m_picked) {
        return;
    }
    // Taken out first: the handler may well ask for another file.
    const PickedFile file = std::move(*m_picked);
    // A moved-from optional still holds a value; without the reset the next frame would deliver
    // again.
    m_picked.reset();
    PickHandler handler = std::move(m_onPicked);
    m_onPicked = nullptr;
    if (handler) {
        handler(file);
    }
}

} // namespace eng

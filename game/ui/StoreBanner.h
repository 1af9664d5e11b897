#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AppShell.h"

#include <string>

namespace eng {
class GameObject;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// A small banner over every screen telling the player how the saves fare: while they cannot be
/// kept it stays up with `kSaveFailedText`; otherwise each of the platform's store notices shows
/// once for `kNoticeSeconds`. Taps pass through it, so it never stands between the player and
/// the game.
class StoreBanner : public eng::Component {
public:
    static constexpr const char* kSaveFailedText =
        "Progress could not be saved — free some space or export it";
    static constexpr float kNoticeSeconds = 6.0f;

    /// Shown while there is something to say.
    eng::Ref<eng::GameObject> banner;
    /// Holds what is said.
    eng::Ref<eng::UIText> text;

    /// What the player reads for `notice`.
    static std::string NoticeText(eng::AppShell::StoreNotice notice);

protected:
    void Start() override;
    void Update() override;

private:
    /// Shows `said` (empty: hides the banner); the log hears each change.
    void Show(const std::string& said);

    std::string m_shown;
    float m_noticeLeft = 0.0f;
};

} // namespace Torvik::Aeloria

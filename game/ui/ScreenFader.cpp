/*
 * Carries a scene change from GotoScene through the fade out and a timer to the load, and the
 * world's scene-loaded event then starts the fade in. The end of a fade is timed by DURATION and
 * not read from the animator, so the clips have to fit that length.
 */
#include "game/ui/ScreenFader.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "framework/Timer.h"

namespace Torvik::Aeloria {

void ScreenFader::Awake() {
    Singleton<ScreenFader>::Awake();
    if (!image) {
        image = Owner().GetComponentInChildren<eng::UIImage>();
    }
    if (!animator) {
        animator = Owner().GetComponentInChildren<eng::Animator>();
    }
    SetCovering(false);
}

void ScreenFader::OnEnable() {
    // The world outlives its components, so `this` is safe until OnDisable removes the listener.
    m_sceneToken = GetWorld().onSceneLoaded.AddListener([this](const std::string&) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable() {
    GetWorld().onSceneLoaded.RemoveListener(m_sceneToken);
}

void ScreenFader::GotoScene(const std::string& sceneName) {
    if (m_isLoading) {
        return;
    }
    // Set before the fade starts, so a second request during the fade is dropped too; only
    // OnSceneLoaded clears it.
    m_isLoading = true;
    FadeOut([this, sceneName] { GetWorld().LoadScene(sceneName); });
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (eng::Animator* anim = animator.Get()) {
        anim->SetTrigger(kFadeOutTrigger);
    }
    SetCovering(true);
    Timer::Schedule(*this, DURATION, std::move(onComplete));
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (eng::Animator* anim = animator.Get()) {
        anim->SetTrigger(kFadeInTrigger);
    }
    Timer::Schedule(*this, DURATION, [this, done = std::move(onComplete)] {
        // The cover goes on as the fade out begins but comes off only here, after the fade in, so
        // taps stay blocked throughout.
        SetCovering(false);
        if (done) {
            done();
        }
    });
}

void ScreenFader::OnSceneLoaded() {
    const eng::Animator* anim = animator.Get();
    // A scene loaded without a fade out does not find the animator in the covered state, so no
    // fade in plays.
    if (anim && anim->CurrentStateName(0) == kCoveredState) {
        FadeIn();
    }
    m_isLoading = false;
}

void ScreenFader::SetCovering(bool on) {
    if (eng::UIImage* cover = image.Get()) {
        cover->SetEnabled(on);
    }
}

} // namespace Torvik::Aeloria

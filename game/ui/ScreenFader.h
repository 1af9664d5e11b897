#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"

#include <functional>
#include <string>

namespace eng {
class Animator;
class UIImage;
} // namespace eng

namespace Torvik::Aeloria {

/// The full-screen fader every scene change goes through: it darkens the screen, loads the next
/// scene and lightens it again. While it covers the screen its image swallows every tap. One for
/// the whole application; the fades run on game time.
class ScreenFader : public Singleton<ScreenFader> {
public:
    /// The length of one fade, seconds of game time.
    static constexpr float DURATION = 0.37f;
    /// The animator trigger and state names its clips are built under.
    static constexpr const char* kFadeOutTrigger = "fade_out";
    static constexpr const char* kFadeInTrigger = "fade_in";
    static constexpr const char* kCoveredState = "ScreenFader_Out";

    /// The full-screen image and its animator (the builder wires them; found below this object
    /// otherwise).
    eng::Ref<eng::UIImage> image;
    eng::Ref<eng::Animator> animator;

    /// Fades out, then loads `sceneName`. Ignored while a change is under way, so two taps on a
    /// scene-changing button start one change.
    void GotoScene(const std::string& sceneName);
    /// Covers the screen; `onComplete` (may be empty) runs once the fade has ended.
    void FadeOut(std::function<void()> onComplete = {});
    /// Uncovers the screen; the image goes off and `onComplete` runs once the fade has ended.
    void FadeIn(std::function<void()> onComplete = {});
    /// True from the start of a scene change until the next scene has loaded.
    bool IsLoading() const { return m_isLoading; }

protected:
    void Awake() override;
    /// Scene loads are followed while the fader is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded();
    void SetCovering(bool on);

    bool m_isLoading = false;
    eng::Event<const std::string&>::Token m_sceneToken = 0;
};

} // namespace Torvik::Aeloria

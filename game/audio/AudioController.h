#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/Singleton.h"

#include <span>
#include <vector>

namespace Torvik::Aeloria {

/// The one place that plays music and sound effects: a music source, an effects source, the
/// game's named effect clips and two music playlists. Persists across scene loads.
class AudioController : public Singleton<AudioController> {
public:
    using Clips = std::vector<eng::AudioClipPtr>;

    /// Volume factors, 0 (silent) to 1; the save data provides them at boot.
    float musicVolume = 0.3f;
    float sfxVolume = 1.0f;

    eng::Ref<eng::AudioSource> musicAus;
    eng::Ref<eng::AudioSource> sfxAus;

    eng::AudioClipPtr jump;
    eng::AudioClipPtr enemyDead;
    eng::AudioClipPtr dead;
    eng::AudioClipPtr breakablePlat;
    eng::AudioClipPtr win;
    eng::AudioClipPtr lose;
    eng::AudioClipPtr unlocked;
    eng::AudioClipPtr coinReward;
    eng::AudioClipPtr btnClick;
    /// The in-run and the menu playlists.
    Clips bgms;
    Clips menus;

    /// Plays one clip of `clips`, chosen uniformly, once at `sfxVolume` on `aus` (the effects
    /// source when `aus` is absent or gone). Nothing for an empty list or a dead source.
    void PlaySound(const Clips& clips, eng::AudioSource* aus = nullptr);
    void PlaySound(const eng::AudioClipPtr& clip, eng::AudioSource* aus = nullptr);
    /// Plays one clip of `musics`, chosen uniformly, from its start on the music source.
    void PlayMusic(const Clips& musics, bool loop = true);
    void PlayMusic(const eng::AudioClipPtr& music, bool canLoop);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void StopPlayMusic();
    void PlayBackgroundMusic() { PlayMusic(bgms, true); }

private:
    const eng::AudioClipPtr* PickRandom(std::span<const eng::AudioClipPtr> clips);
    void PlayOneOf(std::span<const eng::AudioClipPtr> clips, eng::AudioSource* aus);
};

} // namespace Torvik::Aeloria

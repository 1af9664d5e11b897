/*
 * Plays effects and music through two shared sources, choosing among several clips with the
 * world's sound stream. Effects of either form end in PlayOneOf, which layers one-shots; music
 * replaces the clip of its single source. The volumes are kept here as well as on the sources,
 * since later plays read them again.
 */
#include "game/audio/AudioController.h"

#include "engine/core/World.h"
#include "framework/RandomStream.h"

namespace Torvik::Aeloria {

const eng::AudioClipPtr* AudioController::PickRandom(std::span<const eng::AudioClipPtr> clips) {
    if (clips.empty()) {
        return nullptr;
    }
    // The result points into the caller's list and is good for as long as that list lives.
    return &clips[static_cast<std::size_t>(
        GetWorld().GetRandom(RandomStream::Sound).Range(0, static_cast<int>(clips.size())))];
}

void AudioController::PlaySound(const Clips& clips, eng::AudioSource* aus) {
    PlayOneOf(clips, aus);
}

void AudioController::PlayOneOf(std::span<const eng::AudioClipPtr> clips, eng::AudioSource* aus) {
    eng::AudioSource* source = aus ? aus : sfxAus.Get();
    // Leaving before the pick means that a call with no source or no clips draws nothing from the
    // stream.
    if (!source || clips.empty()) {
        return;
    }
    // A list may hold an empty clip; picking it uses up the draw and plays nothing.
    if (const eng::AudioClipPtr* clip = PickRandom(clips); clip && *clip) {
        // The source's own volume is sfxVolume too, so effects sound at its square.
        source->PlayOneShot(*clip, sfxVolume);
    }
}

void AudioController::PlaySound(const eng::AudioClipPtr& clip, eng::AudioSource* aus) {
    if (clip) {
        // Drawn like a list of one (the draw is part of the run), without making the list.
        PlayOneOf({&clip, 1}, aus);
    }
}

void AudioController::PlayMusic(const Clips& musics, bool loop) {
    // The draw is made even when there turns out to be no music source.
    if (const eng::AudioClipPtr* music = PickRandom(musics)) {
        PlayMusic(*music, loop);
    }
}

void AudioController::PlayMusic(const eng::AudioClipPtr& music, bool canLoop) {
    eng::AudioSource* source = musicAus.Get();
    if (!source || !music) {
        return;
    }
    source->SetClip(music);
    source->SetLoop(canLoop);
    source->SetVolume(musicVolume);
    source->Play();
}

void AudioController::SetMusicVolume(float volume) {
    if (eng::AudioSource* source = musicAus.Get()) {
        source->SetVolume(volume);
    }
    // Stored even without a source, so the next PlayMusic starts at this volume.
    musicVolume = volume;
}

void AudioController::SetSoundVolume(float volume) {
    if (eng::AudioSource* source = sfxAus.Get()) {
        source->SetVolume(volume);
    }
    sfxVolume = volume;
}

void AudioController::StopPlayMusic() {
    if (eng::AudioSource* source = musicAus.Get()) {
        source->Stop();
    }
}

} // namespace Torvik::Aeloria

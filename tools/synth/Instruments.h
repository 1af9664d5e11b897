#pragma once

#include "Voice.h"

namespace synth {

/// The game's palette of voices, shared by the music and the effects.

/// A warm, slow pad of two detuned saws behind a low-pass: chords under everything.
VoiceSettings WarmPad();
/// A soft electric piano (sine with a fading FM shimmer).
VoiceSettings ElectricPiano();
/// A glockenspiel-like bell: bright metallic attack, long clean ring.
VoiceSettings Bell();
/// A music box: a high, pure tone with a quick ring.
VoiceSettings MusicBox();
/// A wooden marimba: round, short, with a knock at the start.
VoiceSettings Marimba();
/// A plucked synth (saw through a quickly closing filter), for arpeggios.
VoiceSettings Pluck();
/// A bright square lead with a little vibrato, for upbeat melodies.
VoiceSettings SquareLead();
/// A round bass: triangle over a sine sub, for the gentle songs.
VoiceSettings SoftBass();
/// A punchy bass: saw with a filter blip and a sub, for the energetic songs.
VoiceSettings PunchBass();
/// Short saw chord stabs for off-beat chords.
VoiceSettings ChordStab();
/// A bright square chime with an octave sparkle: the coin's voice.
VoiceSettings CoinChime();
/// A soft brass-like swell, for fanfares.
VoiceSettings Brass();

} // namespace synth

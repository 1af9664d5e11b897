/*
 * Composes two menu loops as `Song` values: tempo, length, seed and effect settings first, then a
 * list of tracks. Each function writes one melody and one chord list and derives several tracks
 * from them, so the parts share their harmony. Pattern strings become notes through `ParseSteps`
 * and `ChordSteps`; no audio is rendered here. The bar count, the number of chord entries and the
 * `Repeated` counts must agree, or some parts end before the others.
 */
#include "Instruments.h"
#include "Music.h"

namespace synth {

Song MenuSong1() {
    Song song;
    song.bpm = 92.0;
    song.bars = 12;
    song.seed = 11;
    song.reverbRoom = 0.7;
    // One entry per bar. The last bar holds two chords: in an eight-step rhythm, tokens starting
    // on steps 0 to 3 use Dm and those on steps 4 to 7 use G, while a held note keeps the chord it
    // began with.
    const std::vector<std::string> chords = {"C", "Am", "F", "G", "C",  "Am",
                                             "F", "G",  "F", "G", "Em", "Dm G"};
    const NoteList melody = ParseSteps("E5 - D5 E5 G5 - - - | A5 - G5 E5 C5 - - - | F5 - E5 F5 A5 - G5 F5 |"
                                       "E5 - D5 - - - . .   | E5 - D5 E5 G5 - - - | A5 - G5 E5 C6 - - - |"
                                       "A5 - G5 F5 E5 - D5 C5 | D5 - - - . . . .  | C6 - A5 - F5 - A5 - |"
                                       "B5 - G5 - D5 - G5 -   | G5 - E5 - B4 - E5 - | F5 - A5 - G5 - D5 -",
                                       0.5, 0.9f);
    // Eight half-beat steps make a 4-beat bar, so each eight-token rhythm below spans one bar.
    const double half = 0.5;
    // The chordal piano sits in octave 3, whose C is key 48, so over C it plays 48, 55, 60, 55,
    // 64, 55, 60, 55. The kick lands on beats one and three, the clap on two and four.
    song.tracks = {
        {.voice = ElectricPiano(), .notes = melody, .gain = 0.5f, .echoSend = 0.25f, .reverbSend = 0.35f},
        {.voice = MusicBox(),
         .notes = Shifted(melody, 0.0, 12),
         .gain = 0.08f,
         .pan = 0.3f,
         .reverbSend = 0.5f},
        {.voice = ElectricPiano(),
         .notes = ChordSteps(chords, "1 5 8 5 10 5 8 5", half, 3, 0.8f),
         .gain = 0.3f,
         .pan = -0.3f,
         .echoSend = 0.2f,
         .reverbSend = 0.3f},
        {.voice = WarmPad(),
         .notes = ChordSteps(chords, "c - - - - - - -", half, 4),
         .gain = 0.07f,
         .reverbSend = 0.5f},
        {.voice = SoftBass(), .notes = ChordSteps(chords, "1 - - - - - 5 -", half, 2), .gain = 0.5f},
        {.kind = InstrumentKind::Kick,
         .notes = ParseSteps(Repeated("x . . . x . . .", 12), half),
         .gain = 0.4f},
        {.kind = InstrumentKind::Clap,
         .notes = ParseSteps(Repeated(". . x . . . x .", 12), half, 0.6f),
         .gain = 0.18f,
         .pan = 0.1f,
         .reverbSend = 0.4f},
        {.kind = InstrumentKind::Shaker,
         .notes = ParseSteps(Repeated("o x o x o x o x", 12), half, 0.7f),
         .gain = 0.12f,
         .pan = 0.35f},
    };
    return song;
}

Song MenuSong2() {
    Song song;
    song.bpm = 84.0;
    song.beatsPerBar = 3;
    song.bars = 16;
    song.seed = 12;
    song.echoBeats = 1.5;
    song.reverbRoom = 0.75;
    const std::vector<std::string> chords = {"F",  "Dm", "Bb", "C", "F",  "Am", "Bb", "C",
                                             "Dm", "Bb", "F",  "C", "Bb", "C",  "F",  "C"};
    const NoteList melody = ParseSteps("A5 - - - C6 - | A5 - F5 - D5 - | D5 - F5 - Bb5 - | A5 - G5 - - - |"
                                       "A5 - - - C6 - | E6 - C6 - A5 - | D6 - C6 - Bb5 - | G5 - - - - - |"
                                       "F5 - A5 - D6 - | D6 - C6 - Bb5 - | C6 - A5 - F5 - | G5 - A5 - Bb5 - |"
                                       "D6 - - - Bb5 - | C6 - - - E5 - | F5 - A5 - C6 - | E5 - G5 - - -",
                                       0.5, 0.9f);
    // Six half-beat steps fill the 3-beat bar, so the rhythms here have six tokens instead of
    // eight.
    const double half = 0.5;
    // Marimba and shaker answer the kick's first beat on beats two and three. Pad and marimba
    // share octave 4, so over F both use keys 65, 69 and 60.
    song.tracks = {
        {.voice = MusicBox(),
         .notes = melody,
         .gain = 0.45f,
         .pan = 0.1f,
         .echoSend = 0.3f,
         .reverbSend = 0.4f},
        {.voice = ElectricPiano(),
         .notes = Shifted(melody, 0.0, -12),
         .gain = 0.12f,
         .pan = -0.2f,
         .reverbSend = 0.3f},
        {.voice = Marimba(),
         .notes = ChordSteps(chords, ". . c . c .", half, 4, 0.8f),
         .gain = 0.22f,
         .pan = -0.25f,
         .reverbSend = 0.3f},
        {.voice = WarmPad(),
         .notes = ChordSteps(chords, "c - - - - -", half, 4),
         .gain = 0.05f,
         .reverbSend = 0.5f},
        {.voice = SoftBass(), .notes = ChordSteps(chords, "1 - - - - .", half, 2), .gain = 0.5f},
        {.kind = InstrumentKind::Kick,
         .notes = ParseSteps(Repeated("x . . . . .", 16), half, 0.8f),
         .gain = 0.3f},
        {.kind = InstrumentKind::Shaker,
         .notes = ParseSteps(Repeated(". . o . o .", 16), half, 0.8f),
         .gain = 0.1f,
         .pan = 0.4f,
         .reverbSend = 0.2f},
    };
    return song;
}

} // namespace synth

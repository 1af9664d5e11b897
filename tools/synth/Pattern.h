#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

/// One note of a sequence, timed in beats from the start of the loop.
struct Note {
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    /// MIDI key (60 = middle C); 0 for drum hits.
    int key = 0;
    float velocity = 1.0f;
};

using NoteList = std::vector<Note>;

/// The MIDI key of a note name such as "C4" (60), "F#5" or "Bb3"; -1 when the text is not a note name.
int KeyFromName(std::string_view name);

/// The frequency in Hz of a MIDI key (69 = A4 = 440 Hz).
double KeyFrequency(int key);

/// Parses steps `stepBeats` long, separated by spaces: a note name starts a note, "-" holds the step
/// before, "." rests, "x" and "o" are drum hits (full and soft), and "|" (a bar line, for reading) is
/// skipped. A token that is none of these is a mistake: it asserts and counts as a rest.
NoteList ParseSteps(std::string_view steps, double stepBeats, float velocity = 1.0f);

/// Plays chord tones on a rhythm. `chords` has one entry per bar ("C", "Am", "F#m", "G7", "Cmaj7",
/// or "Dm G" for two chords sharing the bar); `barSteps` is the rhythm of every bar, in steps of
/// `stepBeats`: "1" "3" "5" "7" are the root, third, fifth and seventh (the octave for a triad), "8"
/// "10" "12" the root, third and fifth an octave up, "c" the whole chord in close position, "-" holds
/// and "." rests. Roots sit in `octave` (4 is the octave of middle C).
NoteList ChordSteps(const std::vector<std::string>& chords, std::string_view barSteps, double stepBeats,
                    int octave, float velocity = 1.0f);

/// `notes` moved by `beats` (later when positive) and by `semitones` in pitch.
NoteList Shifted(NoteList notes, double beats, int semitones = 0);

/// The notes of `notes` that start at or after `fromBeat`.
NoteList NotesFrom(const NoteList& notes, double fromBeat);

/// `bar` written `times` over, for patterns that repeat bar after bar.
std::string Repeated(std::string_view bar, int times);

/// Appends `more` to `notes`.
void Append(NoteList& notes, const NoteList& more);

} // namespace synth

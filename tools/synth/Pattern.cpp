/*
 * Turns compact text patterns into timed notes. Text is split at whitespace, each token is read as
 * a note, chord tone, drum hit, hold or rest, and a `StepWriter` adds notes or lengthens the
 * latest ones. `ParseSteps` reads one running line, while `ChordSteps` replays a one-bar rhythm
 * over a list of chords. The remaining functions shift, filter, repeat or join the results.
 */
#include "Pattern.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace synth {
namespace {

// Intervals are semitones above the root. The defaults describe a major triad, where the missing
// seventh is replaced by the octave, 12.
struct Chord {
    int rootClass = 0;
    int third = 4;
    int seventh = 12;
};

// The returned views point into `text`, which must outlive them. The casts to `unsigned char` are
// needed because `std::isspace` is undefined for negative values.
std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
            ++start;
        }
        std::size_t end = start;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end;
    }
    return tokens;
}

// The pitch class of a leading letter and accidental ("C" 0 … "B" 11); -1 for anything else.
// `used` receives how many characters the name took.
int PitchClass(std::string_view name, std::size_t& used) {
    static constexpr int kLetterClasses[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int pitchClass = kLetterClasses[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pitchClass += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 before the remainder keeps the result in 0 to 11: a C flat goes from -1 to 11, a B
    // sharp from 12 to 0.
    return (pitchClass + 12) % 12;
}

Chord ParseChord(std::string_view name) {
    Chord chord;
    std::size_t used = 0;
    chord.rootClass = PitchClass(name, used);
    assert(chord.rootClass >= 0 && "chord names start with a note letter");
    // With asserts disabled, an unreadable root falls back to C.
    chord.rootClass = chord.rootClass < 0 ? 0 : chord.rootClass;
    const std::string_view quality = name.substr(used);
    // "maj7" is looked for first because it also starts with "m" and contains "7". So "Cmaj7"
    // keeps its major third and gets 11, while "Dm7" gets a minor third and 10.
    const bool major7 = quality.find("maj7") != std::string_view::npos;
    if (!quality.empty() && quality[0] == 'm' && !major7) {
        chord.third = 3;
    }
    if (major7) {
        chord.seventh = 11;
    } else if (quality.find('7') != std::string_view::npos) {
        chord.seventh = 10;
    }
    return chord;
}

// Semitones above the root for a tone token; -1 for a token that is no tone.
int ToneInterval(const Chord& chord, std::string_view token) {
    if (token == "1") {
        return 0;
    }
    if (token == "3") {
        return chord.third;
    }
    if (token == "5") {
        return 7;
    }
    if (token == "7") {
        return chord.seventh;
    }
    if (token == "8") {
        return 12;
    }
    if (token == "10") {
        return chord.third + 12;
    }
    if (token == "12") {
        return 19;
    }
    return -1;
}

// The keys a token of the chord rhythm starts: one tone, or the triad in close position above `base`.
std::vector<int> KeysForToken(const Chord& chord, std::string_view token, int base) {
    const int root = base + chord.rootClass;
    if (token == "c") {
        std::vector<int> keys;
        for (const int interval : {0, chord.third, 7}) {
            // Folding each tone into the octave above `base` keeps chord changes close together:
            // with base 60, G gives 67, 71 and 62. Single tones are not folded and may rise above
            // that octave.
            keys.push_back(base + (chord.rootClass + interval) % 12);
        }
        return keys;
    }
    const int interval = ToneInterval(chord, token);
    assert(interval >= 0 && "unknown chord rhythm token");
    // With asserts disabled, an unknown token yields no keys, which makes the step act as a rest.
    return interval < 0 ? std::vector<int>{} : std::vector<int>{root + interval};
}

// Starts notes or holds the ones started last; shared by both step parsers.
class StepWriter {
public:
    explicit StepWriter(NoteList& notes) : m_notes(notes) {}

    void Start(const std::vector<int>& keys, double beat, double length, float velocity) {
        // Everything from this index on is the held group, so a chord's notes are lengthened
        // together. An index stays valid when the vector reallocates.
        m_heldFrom = m_notes.size();
        for (const int key : keys) {
            m_notes.push_back(Note{beat, length, key, velocity});
        }
    }

    void Hold(double length) {
        for (std::size_t i = m_heldFrom; i < m_notes.size(); ++i) {
            m_notes[i].lengthBeats += length;
        }
    }

    // Empties the held group, so a hold that follows a rest lengthens nothing.
    void Rest() { m_heldFrom = m_notes.size(); }

private:
    NoteList& m_notes;
    std::size_t m_heldFrom = 0;
};

} // namespace

int KeyFromName(std::string_view name) {
    std::size_t used = 0;
    const int pitchClass = PitchClass(name, used);
    if (pitchClass < 0 || used >= name.size()) {
        return -1;
    }
    const std::string_view octave = name.substr(used);
    // Exactly one octave digit is accepted, so a bare "C", "C10" and "C-1" are all rejected. "F#5"
    // gives 12 × (5 + 1) + 6 = 78.
    if (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))) {
        return -1;
    }
    // "Cb4" and "B#3" cross the octave line; the letter's octave decides, as musicians write it.
    int key = 12 * (octave[0] - '0' + 1) + pitchClass;
    if (name[0] == 'C' && name[1] == 'b') {
        key += 12;
    }
    if (name[0] == 'B' && name[1] == '#') {
        key -= 12;
    }
    return key;
}

double KeyFrequency(int key) {
    // Twelve keys double the frequency: key 81 gives 880 Hz and key 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

NoteList ParseSteps(std::string_view steps, double stepBeats, float velocity) {
    NoteList notes;
    StepWriter writer(notes);
    double beat = 0.0;
    for (const std::string_view token : SplitTokens(steps)) {
        if (token == "|") {
            // Skips the advance at the end of the loop, so a bar line takes no time. With
            // half-beat steps, "C4 - | . x" gives a C4 one beat long and a hit at beat 1.5.
            continue;
        }
        if (token == "-") {
            writer.Hold(stepBeats);
        } else if (token == "x" || token == "o") {
            writer.Start({0}, beat, stepBeats, token == "x" ? velocity : velocity * 0.55f);
        } else if (const int key = KeyFromName(token); key >= 0) {
            writer.Start({key}, beat, stepBeats, velocity);
        } else {
            assert(token == "." && "unknown step token");
            writer.Rest();
        }
        beat += stepBeats;
    }
    return notes;
}

NoteList ChordSteps(const std::vector<std::string>& chords, std::string_view barSteps, double stepBeats,
                    int octave, float velocity) {
    NoteList notes;
    StepWriter writer(notes);
    const std::vector<std::string_view> rhythm = SplitTokens(barSteps);
    // The bar length follows from the number of rhythm tokens, so `barSteps` must fill the bar
    // exactly. Bar lines are not skipped here as they are in `ParseSteps`.
    const double barBeats = static_cast<double>(rhythm.size()) * stepBeats;
    const int base = 12 * (octave + 1);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::vector<std::string_view> barChords = SplitTokens(chords[bar]);
        for (std::size_t step = 0; step < rhythm.size(); ++step) {
            const std::string_view token = rhythm[step];
            const double beat = static_cast<double>(bar) * barBeats + static_cast<double>(step) * stepBeats;
            // The writer lives across bars, so a hold at the start of a bar extends the last notes
            // of the bar before.
            if (token == "-") {
                writer.Hold(stepBeats);
            } else if (token == "." || barChords.empty()) {
                writer.Rest();
            } else {
                // Divides the steps evenly among the bar's chords: with two chords and eight
                // steps, step 3 gives 3 × 2 / 8 = 0 and step 4 gives 1.
                const Chord chord = ParseChord(barChords[step * barChords.size() / rhythm.size()]);
                writer.Start(KeysForToken(chord, token, base), beat, stepBeats, velocity);
            }
        }
    }
    return notes;
}

NoteList Shifted(NoteList notes, double beats, int semitones) {
    for (Note& note : notes) {
        note.startBeat += beats;
        // Drum hits carry key 0 and must keep it, so only pitched notes are transposed.
        if (note.key > 0) {
            note.key += semitones;
        }
    }
    return notes;
}

NoteList NotesFrom(const NoteList& notes, double fromBeat) {
    NoteList later;
    for (const Note& note : notes) {
        // Start times are kept as they are, not moved back to zero. A note that begins earlier is
        // dropped even if it still sounds at `fromBeat`.
        if (note.startBeat >= fromBeat) {
            later.push_back(note);
        }
    }
    return later;
}

std::string Repeated(std::string_view bar, int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) {
        steps.append(bar);
        // The space keeps the last token of one copy from merging with the first token of the
        // next.
        steps.push_back(' ');
    }
    return steps;
}

void Append(NoteList& notes, const NoteList& more) {
    // Start times are not adjusted, so `more` must already be timed from the start of the same
    // loop.
    notes.insert(notes.end(), more.begin(), more.end());
}

} // namespace synth

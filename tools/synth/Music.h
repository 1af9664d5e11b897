#pragma once

#include "Song.h"

namespace synth {

/// The game's music loops. Each call composes the song afresh; `RenderSong` turns it into samples.

/// "menu_1": gentle C major at 92 bpm, electric piano over a warm pad (12 bars, ~31 s).
Song MenuSong1();
/// "menu_2": a light F major waltz at 84 bpm, music box and marimba (16 bars of 3/4, ~34 s).
Song MenuSong2();
/// "run_1": upbeat G major at 140 bpm, square lead, off-beat stabs, four-on-the-floor (16 bars, ~27 s).
Song RunSong1();
/// "run_2": driving B minor to D major at 150 bpm, syncopated bass and drums (16 bars, ~26 s).
Song RunSong2();

} // namespace synth

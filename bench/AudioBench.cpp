// What checking the shipped sounds costs a headless start: every clip decoded once by SDL_mixer on
// the silent back end.

#include "app/content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadShippedSoundsSilently(benchmark::State& state) {
    for (auto _ : state) {
        eng::World world;
        eng::Audio& audio = world.AddService<eng::Audio>(eng::Audio::Mode::Silent);
        Torvik::Aeloria::SoundBank sounds;
        if (const eng::Check loaded = sounds.Load(AELORIA_CONTENT_DIR, audio); !loaded) {
            state.SkipWithError(loaded.Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(sounds);
    }
}
BENCHMARK(BM_LoadShippedSoundsSilently)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

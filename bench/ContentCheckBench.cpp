// The art check of the content at start: the names the code draws, then every picture file read
// the way the renderer loads it (the files alone, to tell their share).

#include "app/content/ArtNames.h"
#include "app/templates/ArtManifest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Torvik::Aeloria::ArtManifest;
using Torvik::Aeloria::ArtNames;

// Argument 0: the whole check; 1: the picture files only.
void BM_ArtCheckAtStart(benchmark::State& state) {
    const bool filesOnly = state.range(0) != 0;
    ArtManifest art;
    if (const eng::Check loaded = art.Load(AELORIA_CONTENT_DIR); !loaded) {
        state.SkipWithError(loaded.Message().c_str());
        return;
    }
    std::string error;
    for (auto _ : state) {
        error = (filesOnly ? ArtNames::CheckPictureFiles(art, AELORIA_CONTENT_DIR)
                           : ArtNames::Check(art, AELORIA_CONTENT_DIR))
                    .Message();
        benchmark::DoNotOptimize(error);
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
    }
    state.SetLabel(std::to_string(art.Images().size()) + " pictures, " +
                   (filesOnly ? "their files only" : "names and files"));
}
BENCHMARK(BM_ArtCheckAtStart)->ArgName("filesOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// The language fonts: how long a language's font takes to be loaded when it is chosen (the file
// read and opened, the fallback fonts set), and its first text drawn with it; the whole Noto
// collection's face opened the same way, for scale. The fonts are those cut from the test tables
// (tests/content/lang), a few dozen texts each; their sizes are printed as counters.

#include "engine/platform/LanguageFonts.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

const char* const kLanguages[] = {"ja", "ko", "zh-Hans"};

// Argument: the language (0 ja, 1 ko, 2 zh-Hans). A fresh cache each time: a font is opened once.
void BM_LanguageFontChosen(benchmark::State& state) {
    const std::string code = kLanguages[state.range(0)];
    const std::filesystem::path file = std::filesystem::path(AELORIA_BENCH_FONTS) / (code + ".otf");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        state.SkipWithError("built without the language fonts (AELORIA_CJK_FONTS=OFF)");
        return;
    }
    for (auto _ : state) {
        eng::TextureCache cache;
        eng::LanguageFonts fonts(cache, AELORIA_BENCH_FONTS);
        fonts.UseLanguage(code);
        benchmark::DoNotOptimize(cache.MissingCharacters("設定"));
    }
    state.SetLabel(code);
    state.counters["font_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_LanguageFontChosen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole face the fonts are cut from, opened in the same way.
void BM_WholeCjkFaceOpened(benchmark::State& state) {
    TTF_Init();
    for (auto _ : state) {
        TTF_Font* font = TTF_OpenFontIndex("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 40, 0);
        if (!font) {
            state.SkipWithError("fonts-noto-cjk is not installed");
            break;
        }
        benchmark::DoNotOptimize(TTF_GlyphIsProvided32(font, U'設'));
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
BENCHMARK(BM_WholeCjkFaceOpened)->Unit(benchmark::kMillisecond);

} // namespace

#include "engine/platform/LanguageFonts.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

#include <array>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

namespace {

/// The languages that need a font of their own; their files are named after their codes.
constexpr std::array<std::string_view, 4> kLanguagesWithFonts{"ja", "ko", "zh-Hans", "zh-Hant"};

/// The fonts the page's fetches answer; cleared when they go, so a late answer finds none.
LanguageFonts* s_languageFonts = nullptr;

#if defined(__EMSCRIPTEN__)
// The page's script (pre.js) fetches the file into the game's file system and calls back.
EM_JS(void, PageFetchFont, (const char* url, const char* path, unsigned request),
      { Module.aeloriaPage.fetchFont(UTF8ToString(url), UTF8ToString(path), request); });
#endif

} // namespace

#if defined(__EMSCRIPTEN__)
extern "C" {
EMSCRIPTEN_KEEPALIVE void aeloria_page_font_fetched(unsigned request, int ok) {
    if (s_languageFonts) {
        s_languageFonts->OnFetched(request, ok != 0);
    }
}
}
#endif

LanguageFonts::LanguageFonts(TextureCache& textures, std::filesystem::path folder, Fetch fetch)
    : m_textures(textures), m_folder(std::move(folder)), m_fetch(std::move(fetch)) {
    s_languageFonts = this;
    for (const std::string_view code : kLanguagesWithFonts) {
        std::error_code error;
        const std::filesystem::path file = m_folder / "names" / FontFileOf(code);
        if (std::filesystem::is_regular_file(file, error)) {
            m_nameFonts.push_back(file);
        }
    }
    UseFonts({});
}

LanguageFonts::~LanguageFonts() {
    if (s_languageFonts == this) {
        s_languageFonts = nullptr;
    }
}

LanguageFonts::Fetch LanguageFonts::PageFetch() {
#if defined(__EMSCRIPTEN__)
    return [](const std::string& url, const std::filesystem::path& path, std::uint32_t request) {
        PageFetchFont(url.c_str(), path.string().c_str(), request);
    };
#else
    return {};
#endif
}

std::string LanguageFonts::FontFileOf(std::string_view code) {
    for (const std::string_view known : kLanguagesWithFonts) {
        if (known == code) {
            return std::string(code) + ".otf";
        }
    }
    return {};
}

void LanguageFonts::UseLanguage(std::string_view code) {
    // An answer to an earlier choice is for a language no longer wanted.
    ++m_request;
    m_awaited.clear();
    m_arrived = false;
    m_fetchFailed = false;
    const std::string file = FontFileOf(code);
    if (file.empty()) {
        UseFonts({});
        return;
    }
    std::error_code error;
    if (!m_fetch || std::filesystem::is_regular_file(m_folder / file, error)) {
        UseFonts(m_folder / file);
        return;
    }
    // The names' fonts meanwhile: the language's texts show as boxes for the moment it takes.
    UseFonts({});
    m_awaited = code;
    m_fetch("fonts/" + file, m_folder / file, m_request);
}

void LanguageFonts::OnFetched(std::uint32_t request, bool ok) {
    if (request == m_request && !m_awaited.empty()) {
        m_arrived = ok;
        m_fetchFailed = !ok;
    }
}

void LanguageFonts::OnFrameBegin(World& world) {
    (void)world;
    if (m_awaited.empty() || (!m_arrived && !m_fetchFailed)) {
        return;
    }
    const std::filesystem::path file = m_folder / FontFileOf(m_awaited);
    if (m_fetchFailed) {
        Log::Error("Text: the font of the language \"" + m_awaited + "\" could not be fetched (" +
                   file.filename().string() + "); its texts show as boxes until it is chosen again online");
    } else {
        UseFonts(file);
    }
    m_awaited.clear();
    m_arrived = false;
    m_fetchFailed = false;
}

void LanguageFonts::UseFonts(const std::filesystem::path& languageFont) {
    m_textures.ClearFallbackFonts();
    if (!languageFont.empty()) {
        // Reported by the cache, naming the file, when it cannot be read.
        m_textures.AddFallbackFont(languageFont.string());
    }
    for (const std::filesystem::path& file : m_nameFonts) {
        m_textures.AddFallbackFont(file.string());
    }
}

} // namespace eng

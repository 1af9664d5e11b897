#pragma once

#include "engine/core/WorldService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TextureCache;

/// The fonts of the languages the game's own font cannot write (Chinese, Japanese, Korean), cut
/// at build time to the characters of each language's texts. A language's font is loaded only when
/// that language is chosen: natively from the fonts folder beside the game, in the browser fetched
/// from the page's fonts/ folder (kept for playing offline once fetched), its texts drawn again
/// when it arrives. The small fonts of the languages' own names ("日本語", "한국어") are always
/// loaded, so the language picker reads in any language.
///
/// Made after the texture cache, in the same world, which it outlives in no frame.
class LanguageFonts : public WorldService {
public:
    /// Starts bringing the font file at `url` (relative to the page) to `path`; the answer comes
    /// through `OnFetched(request, …)`, never during the call.
    using Fetch =
        std::function<void(const std::string& url, const std::filesystem::path& path, std::uint32_t request)>;

    /// `folder` holds CODE.otf for each language and names/CODE.otf for its name. The names' fonts
    /// found there are loaded at once. `fetch` brings a language's font that is not in the folder;
    /// none (natively) takes the folder's file or reports it missing.
    LanguageFonts(TextureCache& textures, std::filesystem::path folder, Fetch fetch = PageFetch());
    ~LanguageFonts() override;
    LanguageFonts(const LanguageFonts&) = delete;
    LanguageFonts& operator=(const LanguageFonts&) = delete;

    /// The font file of the language `code` ("ja" gives "ja.otf"); empty for a language the
    /// game's own font writes.
    static std::string FontFileOf(std::string_view code);
    /// The browser page's fetch; none natively.
    static Fetch PageFetch();

    /// Makes the texts of the language `code` drawable: the texts are drawn with its font from
    /// now on (natively) or from the frame after it arrives (in the browser), and with no font of
    /// another language. A missing or unreadable font is reported, and its characters show as the
    /// font's sign of a missing glyph; the game goes on.
    void UseLanguage(std::string_view code);
    /// The language whose font is on its way; empty when none is.
    const std::string& Awaited() const { return m_awaited; }

    /// Takes in a font that arrived since the last frame.
    void OnFrameBegin(World& world) override;

    /// The fetch's answer: `request`'s file is in place, or could not be fetched. Taken in at the
    /// start of the next frame; an answer to an earlier choice is ignored.
    void OnFetched(std::uint32_t request, bool ok);

private:
    /// Sets the texture cache's fallback fonts: the language's own (when not empty), then the
    /// names'.
    void UseFonts(const std::filesystem::path& languageFont);

    TextureCache& m_textures;
    std::filesystem::path m_folder;
    Fetch m_fetch;
    std::vector<std::filesystem::path> m_nameFonts;
    std::string m_awaited;
    std::uint32_t m_request = 0;
    bool m_arrived = false;
    bool m_fetchFailed = false;
};

} // namespace eng

#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/render/FontStack.h"
#include "engine/render/Picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class PictureDiskCache;

/// Pictures and fonts, loaded once and kept by path. Images are SVG (rasterised once for each
/// size they are drawn at, so vector art stays crisp at every screen size) or anything SDL2_image
/// reads (PNG). Paths are absolute or relative to the content folder.
///
/// Drawn pictures not used for a while are released at the end of a frame, so a text that changes
/// every frame or a picture drawn at many sizes does not pile up.
class TextureCache : public WorldService {
public:
    /// The rounded font the game's texts use, installed with the game's packages.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    /// Used, with one warning, when the rounded font is missing.
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextureCache(std::filesystem::path contentRoot = {});
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetContentRoot(std::filesystem::path root) { m_contentRoot = std::move(root); }
    /// Keeps rasterised SVG pictures on disk for the next start (none by default).
    void SetDiskCache(std::unique_ptr<PictureDiskCache> cache);
    /// Large SVG pictures (a screen's backdrop) drawn in the first frame are rasterised at half
    /// their size, then again at their own size one a frame from `kSharpenFromFrame` on: where
    /// nothing was rasterised before (a browser's first visit, a first start), the first frame
    /// shows sooner, its largest pictures a little soft for a moment. A picture the disk cache
    /// holds is read back sharp, and a soft one is never stored. Off by default; readable
    /// pictures of a renderer in memory (`SetReadablePictures`) always come sharp.
    void SetQuickFirstFrame(bool quick) { m_quickFirstFrame = quick; }
    /// A picture of at least this many px is large.
    static constexpr int kQuickFirstFrameMinPixels = 1 << 20;
    /// The frame whose end makes the first picture of the first frame again at its own size.
    static constexpr std::uint64_t kSharpenFromFrame = 30;
    /// The frame whose end writes the first picture that the first frame rasterised to the disk
    /// cache: the first frames do not wait for the disk, and from then on one is written a frame.
    /// Pictures of later frames are written as they are made.
    static constexpr std::uint64_t kStoreFromFrame = 2;
    /// Pictures of the first frame not yet written to the disk cache.
    std::size_t PendingStores() const { return m_pendingStores.size(); }
    const std::filesystem::path& ContentRoot() const { return m_contentRoot; }
    /// `path` itself when absolute, else inside the content folder.
    std::filesystem::path Resolve(const std::string& path) const;

    /// The image's own size in px (an SVG's width and height). Null, reported once naming the file
    /// and the reason, when the file is missing or unreadable.
    std::optional<Vec2> ImageSize(const std::string& path);

    /// The picture of `path` to draw at `width` × `height` output px with `renderer`; an SVG is
    /// rasterised at that size, other images keep their own. Null when unreadable (reported once).
    /// `toTurn`: the picture is drawn turned, which tiles cannot be without seams between them, so
    /// it is kept whole (a tiled one is made again, and that picture is never tiled again).
    const Picture* Image(SDL_Renderer* renderer, const std::string& path, int width, int height,
                         bool toTurn = false);

    /// The picture `Image` gives for these arguments (unturned), made now, ahead of its first draw,
    /// and kept for at least `frames` frames whether it is drawn or not: a picture a run needs
    /// later, made while the run loads instead of in the frame that first shows it.
    const Picture* HoldImage(SDL_Renderer* renderer, const std::string& path, int width, int height,
                             std::uint64_t frames);

    /// The font at `path` (the default font when empty) at `pixelSize`; null when unreadable.
    TTF_Font* Font(const std::string& path, int pixelSize);

    /// A picture of `text` in white (tint it when drawing) with the font at `pixelSize`, wrapped at
    /// `wrapWidth` px when positive. Characters the font lacks are drawn in the first fallback
    /// font that has them, at the same size and on the same baseline; a text the font covers is
    /// drawn by it alone. Null for an empty text or an unreadable font.
    const Picture* Text(SDL_Renderer* renderer, const std::string& fontPath, int pixelSize,
                        const std::string& text, int wrapWidth, TextWrapAlign align);

    /// Adds the font at `path` to the fonts tried, in the order added, for characters a text's own
    /// font lacks (the scripts of a language the game's font does not draw). Texts drawn so far are
    /// drawn again. False, reported once naming the file, when it cannot be read; adding a font
    /// already there does nothing.
    bool AddFallbackFont(const std::string& path);
    /// Tries no fallback fonts from now on; texts drawn so far are drawn again.
    void ClearFallbackFonts();
    /// The fallback fonts' files, in the order they are tried.
    const std::vector<std::string>& FallbackFonts() const { return m_fallbackFonts; }
    /// The characters of `text` that neither the font at `fontPath` (the default font when empty)
    /// nor any fallback font has, each once in the order they come; empty when all can be drawn.
    /// Line breaks and other control characters are never missing. Every character, when the
    /// font cannot be read.
    std::u32string MissingCharacters(std::string_view text, const std::string& fontPath = {});

    /// The texture of `picture` for SDL's turning copy: made as SDL makes textures, so that a turned
    /// picture looks as it always has; the picture's own for a picture that is not readable.
    SDL_Texture* TurnableTexture(const Picture& picture);

    /// Releases pictures that have not been drawn for a while; the renderer calls it once a frame.
    void EndFrame();
    /// Keeps pictures readable by the CPU when the renderer draws into memory (the default), or
    /// makes them as SDL does when the renderer draws them all through SDL; releases those held.
    void SetReadablePictures(bool readable);
    /// On by default: large, mostly clear pictures drawn by SDL (not read in memory) are made of
    /// tiles of their shown parts (`Picture::tiles`). Off keeps every texture whole, to compare.
    /// Applies to pictures made from now on.
    void SetPictureTiling(bool tile) { m_tilePictures = tile; }
    /// Bytes held for drawing straight into memory beyond the pictures themselves: their runs, and
    /// the copies made for SDL's turning copy.
    std::size_t DirectDrawingBytes() const;
    /// Pictures held now (images at every size, and texts).
    std::size_t TextureCount() const { return m_textures.size() + m_texts.size(); }
    /// Releases every drawn picture; must run before the SDL renderer that made them goes away.
    void ReleaseTextures();

private:
    struct CachedTexture {
        Picture picture;
        std::uint64_t lastUsed = 0;
        bool isText = false;
        /// Kept until this frame even when not drawn (`HoldImage`).
        std::uint64_t heldUntil = 0;
    };
    /// The cache key of one size a picture is drawn at.
    struct SizedKey {
        int width = 0;
        int height = 0;
        std::string key;
    };
    /// What a picture's name stands for, worked out the first time it is drawn, so that drawing
    /// it again builds no text: its file, whether it is an SVG, the keys of its drawn sizes.
    struct ImageName {
        std::filesystem::path file;
        bool svg = false;
        std::vector<SizedKey> sizes;
    };

    /// What a text picture is made from; its cache key.
    struct TextKey {
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        int align = 0;
        std::string text;
    };
    /// The same key over borrowed texts, to look a text up without copying it.
    struct TextKeyView {
        std::string_view font;
        int pixelSize = 0;
        int wrapWidth = 0;
        int align = 0;
        std::string_view text;
        TextKeyView() = default;
        TextKeyView(std::string_view f, int size, int wrap, int a, std::string_view t)
            : font(f), pixelSize(size), wrapWidth(wrap), align(a), text(t) {}
        TextKeyView(const TextKey& key)
            : TextKeyView(key.font, key.pixelSize, key.wrapWidth, key.align, key.text) {}
        bool operator==(const TextKeyView&) const = default;
    };
    struct TextKeyHash {
        using is_transparent = void;
        std::size_t operator()(const TextKeyView& key) const;
    };
    struct TextKeyEqual {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const { return a == b; }
    };

    ImageName& NameOf(const std::string& path);
    static const std::string& KeyOf(ImageName& name, const std::string& path, int width, int height);

    /// The picture of `file`, rasterised at `width` × `height` when it is an SVG (both positive).
    /// `softIfNew`: one the disk cache lacks is rasterised at half size and not stored (`soft`
    /// tells which came).
    SDL_Surface* LoadSurface(const std::filesystem::path& file, int width, int height, bool softIfNew = false,
                             bool* soft = nullptr);
    /// Keeps `surface` (which its caller still frees) to be written to the disk cache later.
    void StoreLater(std::string_view content, int width, int height, SDL_Surface& surface);
    /// Writes the oldest picture waiting for the disk cache, or all of them.
    void StorePending(bool all);
    /// The disk cache's picture, in the format it was rasterised in where SDL draws it in memory.
    SDL_Surface* LoadCachedSurface(std::string_view content, int width, int height) const;
    const Picture* Remember(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface);
    /// The picture of `surface`, which it frees; no texture (reported, naming `what`) when SDL
    /// cannot make one.
    /// `mayTile`: a picture the driver draws may be made of tiles of its shown parts.
    Picture MakePicture(SDL_Renderer* renderer, const std::string& what, SDL_Surface* surface,
                        bool mayTile = false);
    /// Where a large picture's pixels show, as bands of its rows each cut to its shown columns,
    /// when they are little enough of it to be worth textures of their own; nothing otherwise.
    static std::optional<std::vector<SDL_Rect>> ShownBandsWorthTiling(SDL_Surface& surface);
    /// Makes the picture's tiles of `bands`; false (and nothing made) when SDL cannot.
    bool MakeTiles(SDL_Renderer* renderer, SDL_Surface& surface, const std::vector<SDL_Rect>& bands,
                   Picture& picture);
    /// A texture that can be read back, with the runs of its pixels: for a renderer in memory.
    bool MakeReadable(SDL_Renderer* renderer, SDL_Surface* surface, Picture& picture);
    /// An SVG's readable picture for a renderer in memory, its pixels read from the disk cache or
    /// converted from the rasterised picture straight into its texture; nothing when it cannot be
    /// made that way (the general way then tries, and reports what fails).
    std::optional<Picture> ReadableSvg(SDL_Renderer* renderer, const std::filesystem::path& file, int width,
                                       int height);
    /// Fills in a readable picture whose ARGB8888 texture is locked at `pixels`, and unlocks it.
    void FinishReadable(Picture& picture, SDL_Texture* texture, std::uint32_t rasterFormat,
                        const void* pixels, int pitch);
    CachedTexture* Find(const std::string& key);
    static void DestroyTextures(const Picture& picture);
    void UseRenderer(SDL_Renderer* renderer);
    /// True when a picture of `width` × `height` px is made at half size now (`SetQuickFirstFrame`).
    bool MakesSoftFirst(bool svg, bool toTurn, int width, int height) const;
    /// Releases the oldest soft picture of the first frame, which its next draw makes again.
    void SharpenOneSoftPicture();
    void ReportOnce(const std::string& path, const std::string& reason);
    /// `text` drawn by `font` alone, as SDL_ttf draws it.
    static SDL_Surface* RenderInFont(TTF_Font* font, const std::string& text, int wrapWidth,
                                     TextWrapAlign align);
    /// `text` drawn in runs of the stack's fonts.
    static SDL_Surface* RenderInStack(const FontStack& stack, const std::string& text, int wrapWidth,
                                      TextWrapAlign align);
    /// The text's font and the fallback fonts, all at `pixelSize`; the fallback fonts that cannot
    /// be read are left out.
    FontStack StackOf(TTF_Font* font, int pixelSize);
    /// Releases the pictures of texts, to be drawn again with the fonts as they are now.
    void ReleaseTexts();
    std::string DefaultFontPath();

    std::filesystem::path m_contentRoot;
    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<std::string, CachedTexture> m_textures;
    std::unordered_map<std::string, ImageName> m_imageNames;
    std::unordered_map<TextKey, CachedTexture, TextKeyHash, TextKeyEqual> m_texts;
    std::unordered_map<std::string, Vec2> m_sizes;
    std::unordered_map<std::string, TTF_Font*> m_fonts;
    std::string m_defaultFont;
    std::vector<std::string> m_fallbackFonts;
    std::string m_fontKey;
    std::set<std::string> m_reported;
    std::unique_ptr<PictureDiskCache> m_diskCache;
    std::uint64_t m_frame = 0;
    std::uint64_t m_lastPictureId = 0;
    bool m_ttfReady = false;
    /// The renderer draws into memory with the CPU (SDL's software renderer).
    bool m_inMemory = false;
    bool m_readable = true;
    bool m_tilePictures = true;
    /// Keys of pictures drawn turned: never tiled.
    std::set<std::string> m_keptWhole;
    bool m_quickFirstFrame = false;
    /// Keys of the pictures the first frame made at half size, to be made again, oldest first.
    std::vector<std::string> m_softPictures;
    /// A rasterised picture waiting to be written to the disk cache: the SVG's text, its size,
    /// and the surface, whose reference it holds.
    struct PendingStore {
        std::string content;
        int width = 0;
        int height = 0;
        SDL_Surface* surface = nullptr;
    };
    std::vector<PendingStore> m_pendingStores;
};

} // namespace eng

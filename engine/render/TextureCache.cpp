/*
 * Turns picture files and strings into SDL textures on demand, keeps them while they are drawn and
 * frees them after a spell of disuse. Image and Text look a key up first; on a miss they make a
 * picture as readable pixels, as tiles or as one plain texture, depending on the renderer and the
 * settings. EndFrame has to run once per frame, because its counter drives the release, the
 * delayed disk writes and the sharpening of half-size first pictures. The textures belong to one
 * renderer at a time, and a path that failed to load is remembered so that drawing it does not
 * read the disk again.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/SvgSize.h"
#include "engine/render/TextLines.h"
#include "engine/system/FileReader.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace eng {

namespace {

/// Frames a drawn picture may go unused before it is released.
constexpr std::uint64_t kImageKeepFrames = 600;
constexpr std::uint64_t kTextKeepFrames = 120;
/// Largest side an SVG is rasterised at (a full-screen backdrop on a big display).
constexpr int kMaxRasterSide = 4096;
/// The size fonts are opened at to ask which characters they have: any size answers alike.
constexpr int kProbeFontSize = 16;
/// Drawn sizes of one picture whose cache keys are kept.
constexpr std::size_t kMaxSizesPerImage = 8;

// Ignores case, so "Icon.SVG" counts too. The lambda takes an unsigned char because std::tolower
// is undefined for negative values, which a plain char may hold for non-ASCII bytes.
bool IsSvg(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

int WrapAlignFor(TextWrapAlign align) {
    switch (align) {
    case TextWrapAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextWrapAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_LEFT;
    }
}

} // namespace

// A failed TTF_Init leaves pictures working: Font then returns null, and Text returns null with
// it.
TextureCache::TextureCache(std::filesystem::path contentRoot) : m_contentRoot(std::move(contentRoot)) {
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady) {
        Log::Error(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
    }
}

TextureCache::~TextureCache() {
    // A game closed within its first frames still finds its pictures at the next start.
    StorePending(true);
    // The textures are destroyed through SDL here, so the renderer that made them must still exist
    // when the cache goes.
    ReleaseTextures();
    // Fonts have to be closed before TTF_Quit shuts the library that owns their data.
    for (auto& [key, font] : m_fonts) {
        TTF_CloseFont(font);
    }
    if (m_ttfReady) {
        TTF_Quit();
    }
}

// Surfaces still waiting are written to the cache they were queued for before it is replaced; with
// no cache set they are just freed.
void TextureCache::SetDiskCache(std::unique_ptr<PictureDiskCache> cache) {
    StorePending(true);
    m_diskCache = std::move(cache);
}

std::filesystem::path TextureCache::Resolve(const std::string& path) const {
    const std::filesystem::path file(path);
    return file.is_absolute() || m_contentRoot.empty() ? file : m_contentRoot / file;
}

// Answers without a renderer, from the cheapest source first: the remembered size, then the SVG's
// own header, and only then a full load whose surface is thrown away. A path that failed once
// gives nothing at once.
std::optional<Vec2> TextureCache::ImageSize(const std::string& path) {
    if (const auto known = m_sizes.find(path); known != m_sizes.end()) {
        return known->second;
    }
    if (m_reported.contains(path)) {
        return std::nullopt;
    }
    // Most pictures say their size; rasterising one only to learn it is most of a cold start.
    if (const std::filesystem::path file = Resolve(path); IsSvg(file)) {
        if (const std::optional<Vec2> size = SvgSize(file); size && size->x >= 1.0f && size->y >= 1.0f) {
            m_sizes[path] = *size;
            return size;
        }
    }
    // A size of 0 × 0 asks LoadSurface for the picture at its own size.
    SDL_Surface* surface = LoadSurface(Resolve(path), 0, 0);
    if (!surface) {
        ReportOnce(path, IMG_GetError());
        return std::nullopt;
    }
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    m_sizes[path] = size;
    return size;
}

// Returns the picture for a path, making it on a miss. The pointer stays good only while the entry
// lives: a change of renderer, EndFrame or a later call with toTurn may destroy it, so ask again
// on each draw instead of keeping it. Null means no renderer or a picture that could not be made.
const Picture* TextureCache::Image(SDL_Renderer* renderer, const std::string& path, int width, int height,
                                   bool toTurn) {
    if (!renderer || m_reported.contains(path)) {
        return nullptr;
    }
    UseRenderer(renderer);
    ImageName& name = NameOf(path);
    const bool svg = name.svg;
    // Only an SVG is made at the drawn size, so only its size needs limits and goes into the key.
    // Another format is loaded at its own size and shares one texture, under its bare path,
    // however large it is drawn.
    if (svg) {
        width = std::clamp(width, 1, kMaxRasterSide);
        height = std::clamp(height, 1, kMaxRasterSide);
    }
    // Both branches are lvalues, so this binds to the kept string without a copy. The SVG key
    // lives in name.sizes, which stays untouched for the rest of this call; erasing from
    // m_textures below does not affect it.
    const std::string& key = svg ? KeyOf(name, path, width, height) : path;
    if (CachedTexture* cached = Find(key)) {
        // An entry cut into tiles cannot serve a picture that is to be turned: it is dropped here
        // and made anew below in one piece.
        if (!toTurn || !cached->picture.tiled) {
            return &cached->picture;
        }
        DestroyTextures(cached->picture);
        m_textures.erase(key);
    }
    // Remember consults this set, so the key is also made whole when it is loaded again after a
    // release, and later turned draws need no second rebuild.
    if (toTurn) {
        m_keptWhole.insert(key);
    }
    // Rasterises or reads the SVG straight into a texture's own memory. When that fails, control
    // falls through to the surface path below, which tries again and reports the error if it fails
    // as well.
    if (svg && m_inMemory && m_readable) {
        if (std::optional<Picture> picture = ReadableSvg(renderer, name.file, width, height)) {
            CachedTexture& cached = m_textures[key];
            cached = {std::move(*picture), m_frame, false};
            return &cached.picture;
        }
    }
    bool soft = false;
    SDL_Surface* surface = LoadSurface(name.file, svg ? width : 0, svg ? height : 0,
                                       MakesSoftFirst(svg, toTurn, width, height), &soft);
    if (!surface) {
        ReportOnce(path, IMG_GetError());
        return nullptr;
    }
    const Picture* picture = Remember(renderer, key, surface);
    // The key is queued so that EndFrame can drop the half-size texture later; the next draw then
    // makes the sharp one.
    if (picture && soft) {
        m_softPictures.push_back(key);
    }
    return picture;
}

// Loads the picture as Image does and keeps it past the usual disuse limit, for use before it is
// first drawn. Both calls have to arrive at the same key, hence the same clamping of the size
// here.
const Picture* TextureCache::HoldImage(SDL_Renderer* renderer, const std::string& path, int width, int height,
                                       std::uint64_t frames) {
    const Picture* picture = Image(renderer, path, width, height);
    if (!picture) {
        return nullptr;
    }
    ImageName& name = NameOf(path);
    if (name.svg) {
        width = std::clamp(width, 1, kMaxRasterSide);
        height = std::clamp(height, 1, kMaxRasterSide);
    }
    if (CachedTexture* cached = Find(name.svg ? KeyOf(name, path, width, height) : path)) {
        // Taking the larger value means a short hold never cuts a longer one: held for 600 frames
        // at frame 50 it stays until 650, and a hold of 60 at frame 100 leaves that at 650.
        cached->heldUntil = std::max(cached->heldUntil, m_frame + frames);
    }
    return picture;
}

bool TextureCache::MakesSoftFirst(bool svg, bool toTurn, int width, int height) const {
    // A picture drawn turned keeps its own size: it is the rare one, and is drawn whole.
    return m_quickFirstFrame && m_frame == 0 && svg && !toTurn &&
           static_cast<std::int64_t>(width) * height >= kQuickFirstFrameMinPixels;
}

// Handles at most one picture per call, so that the cost of making sharp ones is spread over
// frames. It only drops the soft texture: the next Image call misses and, with m_frame past 0,
// loads the full size.
void TextureCache::SharpenOneSoftPicture() {
    if (m_softPictures.empty() || m_frame < kSharpenFromFrame) {
        return;
    }
    const auto found = m_textures.find(m_softPictures.front());
    m_softPictures.erase(m_softPictures.begin());
    // The texture may have gone already, through disuse or a change of renderer, while its key
    // stayed in the queue.
    if (found != m_textures.end()) {
        DestroyTextures(found->second.picture);
        m_textures.erase(found);
    }
}

// Keeps the resolved file and its kind for each path, so that a repeated draw builds no filesystem
// path and examines no extension.
TextureCache::ImageName& TextureCache::NameOf(const std::string& path) {
    if (const auto known = m_imageNames.find(path); known != m_imageNames.end()) {
        return known->second;
    }
    ImageName name;
    name.file = Resolve(path);
    name.svg = IsSvg(name.file);
    return m_imageNames.emplace(path, std::move(name)).first->second;
}

// Gives the cache key of one drawn size, such as "a.svg@200x100", building the string only the
// first time. The result refers into name.sizes: a later call that adds a size may move or erase
// it, so use it before asking for another size of the same picture.
const std::string& TextureCache::KeyOf(ImageName& name, const std::string& path, int width, int height) {
    for (const SizedKey& sized : name.sizes) {
        if (sized.width == width && sized.height == height) {
            return sized.key;
        }
    }
    // A window being resized draws at ever new sizes; the oldest keys go (their pictures are
    // released with the others that are no longer drawn).
    if (name.sizes.size() >= kMaxSizesPerImage) {
        // The entry added first goes, not the one least recently used. If its size is drawn again,
        // the same string is rebuilt and still finds the texture, if that is alive.
        name.sizes.erase(name.sizes.begin());
    }
    name.sizes.push_back({width, height, path + '@' + std::to_string(width) + 'x' + std::to_string(height)});
    return name.sizes.back().key;
}

// Opens a font once per file and size and hands out the shared handle, which the cache closes in
// its destructor; callers must not close it. An empty path means the default font. Null means the
// text library did not start or the file could not be opened.
TTF_Font* TextureCache::Font(const std::string& path, int pixelSize) {
    if (!m_ttfReady) {
        return nullptr;
    }
    // A new text asks for its font: the default one is looked for once, and the key is built in
    // a kept string, so that asking allocates nothing.
    if (path.empty() && m_defaultFont.empty()) {
        m_defaultFont = DefaultFontPath();
    }
    std::string resolved;
    // Both branches are std::string lvalues, so the reference binds to m_defaultFont or to the
    // local string, never to a temporary.
    const std::string& file = path.empty() ? m_defaultFont : (resolved = Resolve(path).string());
    std::string& key = m_fontKey;
    key.assign(file).append(1, '@');
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof(digits), pixelSize);
    key.append(digits, written.ptr);
    if (const auto known = m_fonts.find(key); known != m_fonts.end()) {
        return known->second;
    }
    // Failure is remembered by file, not by size: once a font cannot be opened, no other size of
    // it is tried until AddFallbackFont clears the report.
    if (m_reported.contains(file)) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(1, pixelSize));
    if (!font) {
        ReportOnce(file, TTF_GetError());
        return nullptr;
    }
    m_fonts[key] = font;
    return font;
}

// Returns the texture of a text, rendered in white so that its colour can come from the tint at
// draw time: one entry serves every colour. The font, size, wrap width, alignment and characters
// together make the key.
const Picture* TextureCache::Text(SDL_Renderer* renderer, const std::string& fontPath, int pixelSize,
                                  const std::string& text, int wrapWidth, TextWrapAlign align) {
    if (!renderer || text.empty()) {
        return nullptr;
    }
    UseRenderer(renderer);
    // The lookup uses views of the caller's strings, so a hit copies neither. The owning TextKey
    // is built only when a new entry is stored.
    const TextKeyView key(fontPath, pixelSize, wrapWidth, static_cast<int>(align), text);
    if (const auto found = m_texts.find(key); found != m_texts.end()) {
        CachedTexture& cached = found->second;
        cached.lastUsed = m_frame;
        return &cached.picture;
    }
    TTF_Font* font = Font(fontPath, pixelSize);
    if (!font) {
        return nullptr;
    }
    // The fallback fonts come in only when there are some and the main font does not cover the
    // text by itself; otherwise the text library renders it directly.
    SDL_Surface* surface = m_fallbackFonts.empty() || FontStack({font}).FirstCovers(text)
                               ? RenderInFont(font, text, wrapWidth, align)
                               : RenderInStack(StackOf(font, pixelSize), text, wrapWidth, align);
    if (!surface) {
        return nullptr;
    }
    Picture picture = MakePicture(renderer, "the text \"" + text + "\"", surface);
    if (!picture.texture) {
        return nullptr;
    }
    CachedTexture& cached = m_texts[TextKey{fontPath, pixelSize, wrapWidth, static_cast<int>(align), text}];
    // The flag marks the entry as a text, which EndFrame releases after the shorter limit.
    cached = {std::move(picture), m_frame, true};
    return &cached.picture;
}

SDL_Surface* TextureCache::RenderInFont(TTF_Font* font, const std::string& text, int wrapWidth,
                                        TextWrapAlign align) {
    // The alignment is a setting of the shared font handle, which another text may have changed,
    // so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, WrapAlignFor(align));
    const SDL_Color white{255, 255, 255, 255};
    const std::string lines =
        wrapWidth > 0 ? TextLines::Break(text, wrapWidth,
                                         [font](std::string_view piece) {
                                             int width = 0;
                                             // A piece is a view into a longer string and need not
                                             // end in a null character, which SDL_ttf requires, so
                                             // it is copied.
                                             TTF_SizeUTF8(font, std::string(piece).c_str(), &width, nullptr);
                                             return width;
                                         })
                      : text;
    return wrapWidth > 0 || text.find('\n') != std::string::npos
               // The lines are broken already: the font library breaks only at their ends, as its
               // own measure of a line can come out a few px wider than the one they were broken by.
               ? TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0)
               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

// Breaks lines by the stack's own measure, since a line may mix fonts of different widths. With no
// wrap width the text keeps only its own line breaks.
SDL_Surface* TextureCache::RenderInStack(const FontStack& stack, const std::string& text, int wrapWidth,
                                         TextWrapAlign align) {
    const std::string lines =
        wrapWidth > 0 ? TextLines::Break(text, wrapWidth,
                                         [&stack](std::string_view piece) { return stack.Width(piece); })
                      : text;
    return stack.Render(lines, align);
}

// Puts the main font first and the fallbacks after it in the order they were added. Fallbacks that
// cannot be opened are left out, so the stack always holds at least the given font.
FontStack TextureCache::StackOf(TTF_Font* font, int pixelSize) {
    std::vector<TTF_Font*> fonts{font};
    for (const std::string& path : m_fallbackFonts) {
        TTF_Font* fallback = Font(path, pixelSize);
        // A script's font is often taller than the game's at the same size (the CJK faces leave
        // room for their marks): drawn a little smaller, its lines take the height the layout gave
        // the game's font, as a browser's size-adjust does.
        if (fallback && TTF_FontHeight(fallback) > TTF_FontHeight(font)) {
            // With a size of 40, a main font 45 px high and a fallback 58 px high, this gives 40 *
            // 45 / 58 = 31. The smaller size is opened as a font of its own and kept in m_fonts
            // under its own key.
            const int matched = pixelSize * TTF_FontHeight(font) / TTF_FontHeight(fallback);
            fallback = Font(path, std::max(1, matched));
        }
        if (fallback) {
            fonts.push_back(fallback);
        }
    }
    return FontStack(std::move(fonts));
}

// Returns true when the font is usable, including when it was added before. It is opened once at
// the probe size to prove that before it joins the list.
bool TextureCache::AddFallbackFont(const std::string& path) {
    const std::string file = Resolve(path).string();
    if (std::find(m_fallbackFonts.begin(), m_fallbackFonts.end(), file) != m_fallbackFonts.end()) {
        return true;
    }
    // A file that arrives later (fetched in the browser) is read afresh, not taken as reported.
    m_reported.erase(file);
    if (!Font(file, kProbeFontSize)) {
        return false;
    }
    m_fallbackFonts.push_back(file);
    // Texts already rendered may lack characters the new font has, so they are dropped and
    // rendered again on their next draw.
    ReleaseTexts();
    return true;
}

void TextureCache::ClearFallbackFonts() {
    if (!m_fallbackFonts.empty()) {
        m_fallbackFonts.clear();
        ReleaseTexts();
    }
}

// Lists the characters that neither the font nor a fallback can draw. Without a usable main font
// it returns each distinct character of the text from the space upwards: "aab" followed by a line
// break gives "ab".
std::u32string TextureCache::MissingCharacters(std::string_view text, const std::string& fontPath) {
    TTF_Font* font = Font(fontPath, kProbeFontSize);
    if (!font) {
        std::u32string all;
        for (std::size_t at = 0; at < text.size();) {
            if (const char32_t character = Utf8::Next(text, at);
                character >= 0x20 && all.find(character) == std::u32string::npos) {
                all += character;
            }
        }
        return all;
    }
    return StackOf(font, kProbeFontSize).Missing(text);
}

// Mixes the five parts of the key one after another. The running hash is shifted into each step,
// so the order of the parts counts, and a size of 20 with a width of 30 is mixed differently from
// 30 with 20.
std::size_t TextureCache::TextKeyHash::operator()(const TextKeyView& key) const {
    std::size_t hash = std::hash<std::string_view>()(key.text);
    for (const std::size_t part :
         {std::hash<std::string_view>()(key.font), static_cast<std::size_t>(key.pixelSize),
          static_cast<std::size_t>(key.wrapWidth), static_cast<std::size_t>(key.align)}) {
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

// Closes the frame. The counter moves first, so what was drawn in the frame just ended has an age
// of 1 when the limits are checked.
void TextureCache::EndFrame() {
    ++m_frame;
    SharpenOneSoftPicture();
    if (m_frame >= kStoreFromFrame) {
        StorePending(false);
    }
    const auto release = [this](const auto& entry) {
        const CachedTexture& cached = entry.second;
        const std::uint64_t keep = cached.isText ? kTextKeepFrames : kImageKeepFrames;
        // A text last used in frame 100 is kept at 220, where its age is 120, and goes at 221; a
        // picture last used then goes at 701. The subtraction cannot wrap, since lastUsed is only
        // ever set from m_frame.
        if (m_frame <= cached.heldUntil || m_frame - cached.lastUsed <= keep) {
            return false;
        }
        DestroyTextures(cached.picture);
        return true;
    };
    std::erase_if(m_textures, release);
    std::erase_if(m_texts, release);
}

// Reads a file and decodes it: at its own size when width or height is 0 or less, otherwise as an
// SVG of the given size. The caller owns the surface. On failure it returns null with the reason
// in SDL_image's error, which the callers pass to ReportOnce.
SDL_Surface* TextureCache::LoadSurface(const std::filesystem::path& file, int width, int height,
                                       bool softIfNew, bool* soft) {
    // Read through the bounded reader: a pipe or a device named as a picture never blocks a frame.
    const FileReader::Result read = FileReader::Read(file);
    if (!read.Ok()) {
        IMG_SetError("%s", read.error.c_str());
        return nullptr;
    }
    // The stream reads from read.text without copying it, so read has to outlive the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    if (!stream) {
        IMG_SetError("%s", SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (width <= 0 || height <= 0) {
        // The extension without its dot is passed as a hint, because some formats, such as TGA,
        // carry no signature to be recognised by.
        const std::string type = file.extension().string().substr(file.has_extension() ? 1 : 0);
        surface = IMG_LoadTyped_RW(stream, 0, type.c_str());
    } else {
        // The disk cache is asked by the file's content and the size, not by its path, and comes
        // before the soft rendering: a sharp picture already on disk makes a soft one needless.
        surface = m_diskCache ? LoadCachedSurface(read.text, width, height) : nullptr;
        // Half of each side is a quarter of the pixels to rasterise: 1080 × 1920 becomes 540 ×
        // 960, or 518,400 px instead of 2,073,600.
        if (!surface && softIfNew) {
            // Stored at half size it would only be read back soft; its sharp picture is stored.
            surface = IMG_LoadSizedSVG_RW(stream, std::max(width / 2, 1), std::max(height / 2, 1));
            if (soft) {
                *soft = surface != nullptr;
            }
        } else if (!surface) {
            surface = IMG_LoadSizedSVG_RW(stream, width, height);
            if (surface && m_diskCache && m_frame == 0) {
                StoreLater(read.text, width, height, *surface);
            } else if (surface && m_diskCache) {
                m_diskCache->Store(read.text, width, height, *surface);
            }
        }
    }
    SDL_RWclose(stream);
    return surface;
}

void TextureCache::StoreLater(std::string_view content, int width, int height, SDL_Surface& surface) {
    // A first start writes megabytes of pictures; its first frame should not wait for the disk.
    // Later pictures come a few at a time, and holding them would only add to the memory. A
    // texture is made from the surface and never changes it, so the surface itself is kept.
    ++surface.refcount;
    m_pendingStores.push_back({std::string(content), width, height, &surface});
}

// Writes the oldest waiting surface, or all of them, and releases the reference StoreLater took,
// whether or not a cache is there to write to.
void TextureCache::StorePending(bool all) {
    const std::size_t count = all ? m_pendingStores.size() : std::min<std::size_t>(1, m_pendingStores.size());
    for (std::size_t index = 0; index < count; ++index) {
        PendingStore& pending = m_pendingStores[index];
        if (m_diskCache) {
            m_diskCache->Store(pending.content, pending.width, pending.height, *pending.surface);
        }
        SDL_FreeSurface(pending.surface);
    }
    m_pendingStores.erase(m_pendingStores.begin(),
                          m_pendingStores.begin() + static_cast<std::ptrdiff_t>(count));
}

// Needs m_diskCache to be set, which LoadSurface checks before calling. The caller owns the
// surface returned.
SDL_Surface* TextureCache::LoadCachedSurface(std::string_view content, int width, int height) const {
    if (m_inMemory) {
        // SDL's own blits round by the format it was rasterised in.
        return m_diskCache->Load(content, width, height);
    }
    // A graphics driver takes the kept pixels as they are, and blends them alike in any format.
    SDL_Surface* surface = nullptr;
    // The callback creates the surface once the size is known and lends its memory to the reader,
    // so the pixels are read into place. A null return tells the reader there is nowhere to write.
    const bool read =
        m_diskCache
            ->LoadInto(content, width, height,
                       [&](int w, int h, int& pitch) -> void* {
                           surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                           pitch = surface ? surface->pitch : 0;
                           return surface ? surface->pixels : nullptr;
                       })
            .has_value();
    if (!read) {
        // Reading may fail after the surface was made; when none was made, SDL_FreeSurface ignores
        // the null.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Stores a new texture under its key and takes over the surface. On failure nothing is stored, so
// a later call tries again.
const Picture* TextureCache::Remember(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface) {
    Picture picture = MakePicture(renderer, key, surface, m_tilePictures && !m_keptWhole.contains(key));
    if (!picture.texture) {
        return nullptr;
    }
    CachedTexture& cached = m_textures[key];
    cached = {std::move(picture), m_frame, false};
    return &cached.picture;
}

// Takes ownership of the surface and frees it on every path. It tries the forms in order: readable
// pixels for a renderer in memory, then tiles when allowed and worthwhile, then one plain texture.
// An empty Picture, with no texture, means failure.
Picture TextureCache::MakePicture(SDL_Renderer* renderer, const std::string& what, SDL_Surface* surface,
                                  bool mayTile) {
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    // Each picture made gets a new id, even when it replaces one of the same key.
    picture.id = ++m_lastPictureId;
    picture.rasterFormat = surface->format->format;
    if (!m_inMemory || !m_readable || !MakeReadable(renderer, surface, picture)) {
        const auto bands = mayTile ? ShownBandsWorthTiling(*surface) : std::nullopt;
        if (!bands || !MakeTiles(renderer, *surface, *bands, picture)) {
            picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
        }
    }
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        Log::Error("Renderer: cannot make a texture for " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture;
}

// Cuts the picture into bands of 64 rows and finds, for each, the narrowest span of columns
// holding a pixel that is not fully clear. Returns nothing when tiling is not worthwhile or the
// pixels cannot be examined; a wholly clear picture returns an empty list, which is still a valid
// result.
std::optional<std::vector<SDL_Rect>> TextureCache::ShownBandsWorthTiling(SDL_Surface& surface) {
    // Only large pictures are worth it: a driver's texture of a full screen is 8 MB.
    constexpr long kLeastPixels = 512L * 512L;
    constexpr int kBandRows = 64;
    constexpr double kMostKeptShare = 0.8;
    const SDL_PixelFormat& format = *surface.format;
    // The scan reads each pixel as 32 bits and tests its alpha, so other depths and formats
    // without alpha are turned away. The lock comes last in the condition, so the earlier exits
    // leave nothing to unlock.
    if (static_cast<long>(surface.w) * surface.h < kLeastPixels || format.BytesPerPixel != 4 ||
        format.Amask == 0 || SDL_LockSurface(&surface) != 0) {
        return std::nullopt;
    }
    const auto shows = [&](int x, int y) {
        const auto* row =
            static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        return (reinterpret_cast<const std::uint32_t*>(row)[x] & format.Amask) != 0;
    };
    std::vector<SDL_Rect> bands;
    long kept = 0;
    for (int top = 0; top < surface.h; top += kBandRows) {
        const int bottom = std::min(surface.h, top + kBandRows);
        int left = surface.w;
        int right = -1;
        for (int y = top; y < bottom; ++y) {
            int first = 0;
            // Looks only left of the edge found so far, as pixels beyond it cannot widen the band.
            // A clear row stops at that edge and changes nothing.
            while (first < left && !shows(first, y)) {
                ++first;
            }
            left = std::min(left, first);
            int last = surface.w - 1;
            while (last > right && !shows(last, y)) {
                --last;
            }
            right = std::max(right, last);
        }
        // A band with no visible pixel still has right at -1 and left at the full width, and
        // yields no rectangle.
        if (right >= left) {
            bands.push_back({left, top, right - left + 1, bottom - top});
            kept += static_cast<long>(right - left + 1) * (bottom - top);
        }
    }
    SDL_UnlockSurface(&surface);
    // A 1080 × 1920 picture visible across its full width in the top 640 rows keeps 10 bands of
    // 69,120 px, 691,200 of 2,073,600, a share of 0.33, and is tiled. Above 0.8 it stays whole.
    const double share = static_cast<double>(kept) / (static_cast<double>(surface.w) * surface.h);
    return share <= kMostKeptShare ? std::optional(std::move(bands)) : std::nullopt;
}

// Makes one texture per band. Either all of them are made, or the picture is put back as it was
// and false tells MakePicture to make a whole texture. The surface stays the caller's.
bool TextureCache::MakeTiles(SDL_Renderer* renderer, SDL_Surface& surface, const std::vector<SDL_Rect>& bands,
                             Picture& picture) {
    const std::uint32_t clear = 0;
    // This single clear pixel stands for the whole picture: it marks the picture as made, and
    // SdlDrawing sets the tint on it and copies that to the tiles.
    picture.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!picture.texture || SDL_UpdateTexture(picture.texture, nullptr, &clear, 4) != 0 ||
        SDL_LockSurface(&surface) != 0) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
            picture.texture = nullptr;
        }
        return false;
    }
    picture.tiled = true;
    bool made = true;
    for (const SDL_Rect& band : bands) {
        // Each tile holds one px more than its band on every side where the picture has one, so
        // that a scaled draw that filters at the band's edge finds the real neighbours. In a 1080
        // × 1920 picture, a band at (100, 64) of 200 × 64 is held from (99, 63) as 202 × 66.
        const int left = std::max(0, band.x - 1);
        const int top = std::max(0, band.y - 1);
        const SDL_Rect held{left, top, std::min(surface.w, band.x + band.w + 1) - left,
                            std::min(surface.h, band.y + band.h + 1) - top};
        auto* pixels = static_cast<std::uint8_t*>(surface.pixels) +
                       static_cast<std::ptrdiff_t>(held.y) * surface.pitch +
                       static_cast<std::ptrdiff_t>(held.x) * 4;
        // The view borrows the surface's pixels and keeps its full row pitch, so a row step lands
        // on the same column. That is why the surface stays locked until the loop ends.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, held.w, held.h, 32, surface.pitch,
                                                               surface.format->format);
        SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(renderer, view) : nullptr;
        SDL_FreeSurface(view);
        if (!texture) {
            made = false;
            break;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        picture.tiles.push_back({texture, band, held});
    }
    SDL_UnlockSurface(&surface);
    if (!made) {
        // DestroyTextures leaves the pointers as they are, so they are cleared here before the
        // picture is used again.
        DestroyTextures(picture);
        picture.texture = nullptr;
        picture.tiled = false;
        picture.tiles.clear();
    }
    return made;
}

// Gives the picture a streaming texture whose pixels can be locked, and the runs computed from the
// same pixels. It leaves the surface for the caller to free, and on failure leaves the picture
// without a texture so that another form can be tried.
bool TextureCache::MakeReadable(SDL_Renderer* renderer, SDL_Surface* surface, Picture& picture) {
    // One copy of the pixels, in the target's own format, that the renderer may read directly.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return false;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0) {
        picture.texture = texture;
        // SDL blends a picture in the target's own format with its x86 blend, any other with its
        // general one.
        picture.rule =
            surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? BlendRule::SameFormat : BlendRule::General;
        // The pitch is in bytes, while the runs are computed over 32-bit pixels, hence the
        // division by 4.
        picture.runs =
            PixelRuns::Of(static_cast<const std::uint32_t*>(argb->pixels), argb->pitch / 4, argb->w, argb->h);
        picture.readable = true;
    } else if (texture) {
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(argb);
    return picture.readable;
}

// Makes a readable picture without an intermediate copy, first from the disk cache and then by
// rasterising. The texture stays locked from its creation until FinishReadable, and each failing
// path unlocks and destroys it. An empty result reports nothing itself.
std::optional<Picture> TextureCache::ReadableSvg(SDL_Renderer* renderer, const std::filesystem::path& file,
                                                 int width, int height) {
    const FileReader::Result read = FileReader::Read(file);
    if (!read.Ok()) {
        return std::nullopt;
    }
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    // Locked at once, so that its pixels are the texture's own and no copy of them is made.
    const auto lockedTexture = [&](int w, int h) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        return texture != nullptr;
    };
    Picture picture;
    if (m_diskCache) {
        const std::optional<std::uint32_t> raster =
            m_diskCache->LoadInto(read.text, width, height, [&](int w, int h, int& rowBytes) -> void* {
                picture.width = w;
                picture.height = h;
                rowBytes = lockedTexture(w, h) ? pitch : 0;
                return texture ? pixels : nullptr;
            });
        if (raster) {
            FinishReadable(picture, texture, *raster, pixels, pitch);
            return picture;
        }
        // The cache may have asked for a texture and then failed to fill it, so it is destroyed
        // and a new one is made for the rasterised picture.
        if (texture) {
            SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    SDL_RWops* stream = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
    if (stream) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        return std::nullopt;
    }
    picture.width = surface->w;
    picture.height = surface->h;
    const std::uint32_t raster = surface->format->format;
    const bool made = lockedTexture(surface->w, surface->h) &&
                      SDL_ConvertPixels(surface->w, surface->h, raster, surface->pixels, surface->pitch,
                                        SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_FreeSurface(surface);
    if (!made) {
        // A texture is still set here only if it was locked and the conversion failed;
        // lockedTexture clears it when the lock fails.
        if (texture) {
            SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
        }
        return std::nullopt;
    }
    if (m_diskCache) {
        // This has to come before FinishReadable, which unlocks the texture: the pixels pointer is
        // valid only during the lock. The pixels are ARGB by now, so the format they were
        // rasterised in is passed along.
        m_diskCache->Store(read.text, width, height, raster, {pixels, picture.width, picture.height, pitch});
    }
    FinishReadable(picture, texture, raster, pixels, pitch);
    return picture;
}

// Expects a locked texture and unlocks it. The runs are computed first, while the pixels may still
// be read.
void TextureCache::FinishReadable(Picture& picture, SDL_Texture* texture, std::uint32_t rasterFormat,
                                  const void* pixels, int pitch) {
    picture.texture = texture;
    picture.id = ++m_lastPictureId;
    picture.rasterFormat = rasterFormat;
    // SDL blends a picture in the target's own format with its x86 blend, any other with its
    // general one.
    picture.rule = rasterFormat == SDL_PIXELFORMAT_ARGB8888 ? BlendRule::SameFormat : BlendRule::General;
    picture.runs =
        PixelRuns::Of(static_cast<const std::uint32_t*>(pixels), pitch / 4, picture.width, picture.height);
    picture.readable = true;
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Finding an entry also marks it as used in this frame, which puts off its release.
TextureCache::CachedTexture* TextureCache::Find(const std::string& key) {
    const auto found = m_textures.find(key);
    if (found == m_textures.end()) {
        return nullptr;
    }
    found->second.lastUsed = m_frame;
    return &found->second;
}

// Must run before any lookup: a different renderer empties the cache, texts included, and whether
// it draws in memory decides which form new pictures take.
void TextureCache::UseRenderer(SDL_Renderer* renderer) {
    // Textures belong to the renderer that made them.
    if (renderer != m_renderer) {
        ReleaseTextures();
        m_renderer = renderer;
        SDL_RendererInfo info{};
        m_inMemory =
            renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

// Logs a path's first failure only. The set does more than quiet the log: Image, ImageSize and
// Font check it and give up early on a path it holds.
void TextureCache::ReportOnce(const std::string& path, const std::string& reason) {
    if (m_reported.insert(path).second) {
        Log::Error("Cannot load " + Resolve(path).string() + ": " + reason);
    }
}

std::string TextureCache::DefaultFontPath() {
    // Static, so the warning is given once per process, even with several caches. The fallback's
    // own existence is not checked here; opening it in Font shows that.
    static bool warned = false;
    std::error_code error;
    if (std::filesystem::exists(kDefaultFont, error)) {
        return kDefaultFont;
    }
    if (!warned) {
        warned = true;
        std::string message = "Text: the rounded font ";
        message.append(kDefaultFont)
            .append(" is missing (package fonts-comfortaa); using ")
            .append(kFallbackFont);
        Log::Warning(message);
    }
    return kFallbackFont;
}

// Gives the texture for drawing through SDL's own renderer. A readable picture gets a second
// texture in the format it was rasterised in, made on first need and kept with the picture; others
// use the one they have. If a step fails, the readable texture is returned and the next call tries
// again.
SDL_Texture* TextureCache::TurnableTexture(const Picture& picture) {
    if (!picture.readable || picture.turnableTexture) {
        return picture.readable ? picture.turnableTexture : picture.texture;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) != 0) {
        return picture.texture;
    }
    // The surface only wraps the locked pixels, so the conversion, which copies them, has to
    // finish before the unlock.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width, picture.height, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* raster = argb ? SDL_ConvertSurfaceFormat(argb, picture.rasterFormat, 0) : nullptr;
    SDL_UnlockTexture(picture.texture);
    picture.turnableTexture = raster ? SDL_CreateTextureFromSurface(m_renderer, raster) : nullptr;
    SDL_FreeSurface(raster);
    SDL_FreeSurface(argb);
    if (!picture.turnableTexture) {
        return picture.texture;
    }
    SDL_SetTextureBlendMode(picture.turnableTexture, SDL_BLENDMODE_BLEND);
    return picture.turnableTexture;
}

// Adds up the memory that readable pictures take beyond their main texture: their runs, and 4
// bytes per px for a turnable copy, which for 1080 × 1920 is 8,294,400 bytes.
std::size_t TextureCache::DirectDrawingBytes() const {
    std::size_t bytes = 0;
    const auto add = [&bytes](const CachedTexture& cached) {
        bytes += cached.picture.runs.MemoryBytes();
        if (cached.picture.turnableTexture) {
            bytes += static_cast<std::size_t>(cached.picture.width) *
                     static_cast<std::size_t>(cached.picture.height) * 4;
        }
    };
    for (const auto& [key, cached] : m_textures) {
        add(cached);
    }
    for (const auto& [key, cached] : m_texts) {
        add(cached);
    }
    return bytes;
}

// Frees all the textures a picture may own but does not clear its pointers: the caller has to
// erase the entry or reset the fields, or they would be destroyed twice.
void TextureCache::DestroyTextures(const Picture& picture) {
    for (const PictureTile& tile : picture.tiles) {
        SDL_DestroyTexture(tile.texture);
    }
    if (picture.texture) {
        SDL_DestroyTexture(picture.texture);
    }
    if (picture.turnableTexture) {
        SDL_DestroyTexture(picture.turnableTexture);
    }
}

// Existing pictures were made under the old setting, so a change drops them all and each is made
// again when next drawn.
void TextureCache::SetReadablePictures(bool readable) {
    if (readable != m_readable) {
        ReleaseTextures();
        m_readable = readable;
    }
}

void TextureCache::ReleaseTexts() {
    for (auto& [key, cached] : m_texts) {
        DestroyTextures(cached.picture);
    }
    m_texts.clear();
}

// Drops pictures and texts but keeps the fonts, which do not belong to a renderer.
void TextureCache::ReleaseTextures() {
    for (auto& [key, cached] : m_textures) {
        DestroyTextures(cached.picture);
    }
    m_textures.clear();
    ReleaseTexts();
}

} // namespace eng

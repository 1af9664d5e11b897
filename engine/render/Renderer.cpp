#include "engine/render/Renderer.h"

#include "engine/core/Interpolated.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

int RasterSide(float outputPx) {
    return std::max(1, static_cast<int>(std::lround(outputPx)));
}

/// Where the drawing shows `transform`: between its last two physics-step poses when it moves
/// with the steps.
Vec2 DrawnPosition(const Transform& transform, float alpha) {
    return transform.Position() + Interpolated::DrawOffsetOf(transform, alpha);
}

/// The world rectangle the camera sees, centred on `centre`.
Rect ViewRect(const Camera& camera, Vec2 centre) {
    const Vec2 size = camera.VisibleSize();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

/// World units two rectangles must share to count as overlapping (about a tenth of a pixel): a
/// picture that only touches the view's edge, as the copies of a tiled backdrop beside it do,
/// shows nothing and is not drawn.
constexpr float kOverlapEpsilon = 1e-3f;

bool Overlaps(const Rect& a, const Rect& b) {
    const float e = kOverlapEpsilon;
    return a.x < b.x + b.width - e && b.x < a.x + a.width - e && a.y < b.y + b.height - e &&
           b.y < a.y + a.height - e;
}

/// A tint as ARGB bytes.
std::uint32_t ToArgb(Color color) {
    return std::uint32_t{ToByte(color.a)} << 24 | std::uint32_t{ToByte(color.r)} << 16 |
           std::uint32_t{ToByte(color.g)} << 8 | ToByte(color.b);
}

constexpr std::uint32_t kUntinted = 0xffffffff;

/// A float's bits, for a cache key (the browser build's library has no `std::bit_cast`).
std::int32_t BitsOf(float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void TintPixels(std::uint32_t* target, const std::uint32_t* source, int count, Color tint) {
    PixelBlend::TintRow(target, source, count, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b),
                        ToByte(tint.a));
}

/// The pixels of a readable picture. Locking a streaming texture in memory hands out the texture's
/// own pixels, which stay in place once it is unlocked, so nothing is copied.
std::optional<PixelImage> ReadPixels(const Picture& picture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!picture.readable || SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) != 0) {
        return std::nullopt;
    }
    SDL_UnlockTexture(picture.texture);
    return PixelImage{static_cast<const std::uint32_t*>(pixels),
                      pitch / 4,
                      picture.width,
                      picture.height,
                      &picture.runs,
                      picture.rule};
}

/// Copies `source` of `image` into `target` of a panel `panelWidth` px wide, stretched by picking
/// the nearest pixel from the middle of each step, as SDL's scaled blit does.
void ComposePiece(const PixelImage& image, const SDL_Rect& source, std::uint32_t* panel, int panelWidth,
                  const SDL_Rect& target) {
    if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) {
        return;
    }
    const std::uint32_t stepX =
        (static_cast<std::uint32_t>(source.w) << 16) / static_cast<std::uint32_t>(target.w);
    const std::uint32_t stepY =
        (static_cast<std::uint32_t>(source.h) << 16) / static_cast<std::uint32_t>(target.h);
    const bool unscaled = source.w == target.w && source.h == target.h;
    std::uint32_t positionY = stepY / 2;
    for (int row = 0; row < target.h; ++row, positionY += stepY) {
        const int sourceRow = unscaled ? row : static_cast<int>(positionY >> 16);
        const std::uint32_t* from = image.Row(source.y + sourceRow) + source.x;
        std::uint32_t* to = panel + static_cast<std::ptrdiff_t>(target.y + row) * panelWidth + target.x;
        if (unscaled) {
            PixelBlend::CopyRow(to, from, target.w);
            continue;
        }
        std::uint32_t positionX = stepX / 2;
        for (int column = 0; column < target.w; ++column, positionX += stepX) {
            to[column] = from[positionX >> 16];
        }
    }
}

/// The same stretched smoothly, by SDL's own filter, so that the pixels are SDL's.
void ComposeSmoothPiece(const PixelImage& image, const SDL_Rect& source, std::uint32_t* panel, int panelWidth,
                        int panelHeight, const SDL_Rect& target) {
    if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) {
        return;
    }
    if (source.w == target.w && source.h == target.h) {
        ComposePiece(image, source, panel, panelWidth, target);
        return;
    }
    // SDL only reads the picture; its surface type has no const pixels.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels), image.width,
                                           image.height, 32, image.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(panel, panelWidth, panelHeight, 32, panelWidth * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (from && to) {
        SDL_SoftStretchLinear(from, &source, to, &target);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

} // namespace

Renderer::Renderer(TextureCache& cache, std::unique_ptr<RenderSurface> surface)
    : m_cache(cache), m_surface(std::move(surface)) {
    SetDirectPixelsEnabled(m_directPixels);
}

Renderer::~Renderer() = default;

void Renderer::OnWorldShutdown(World& world) {
    (void)world;
    // The cached pictures belong to the surface's SDL renderer and must go before it.
    m_cache.ReleaseTextures();
    m_baked.Clear();
}

void Renderer::AddPass(RenderPass& pass) {
    if (std::find(m_passes.begin(), m_passes.end(), &pass) == m_passes.end()) {
        m_passes.push_back(&pass);
    }
}

void Renderer::RemovePass(RenderPass& pass) {
    std::erase(m_passes, &pass);
}

void Renderer::SetDirectPixelsEnabled(bool enabled) {
    m_directPixels = enabled;
    // Pictures are kept readable only for a surface in memory; SDL's own blits draw pictures made
    // as SDL makes them.
    m_cache.SetReadablePictures(enabled && m_surface && m_surface->MemoryPixels());
}

bool Renderer::SaveLastFrame(const std::string& pngPath) const {
    if (!m_surface || m_framesDrawn == 0) {
        Log::Error("Screenshot " + pngPath + ": no frame has been drawn");
        return false;
    }
    return m_surface->SaveLastFrame(pngPath);
}

void Renderer::OnFrameEnd(World& world) {
    if (!m_surface || !m_drawingEnabled) {
        return;
    }
    BeginFrame();
    const Camera* camera = Camera::Main();
    m_backgroundColor = camera ? camera->backgroundColor : Color::Black();
    m_backgroundPending = true;
    m_inFrame = true;
    if (camera) {
        DrawSprites(world, *camera);
    }
    for (RenderPass* pass : m_passes) {
        pass->Draw(world, *this);
    }
    SetClip(std::nullopt);
    PaintBackground();
    m_inFrame = false;
    m_surface->Present(m_keepLastFrame);
    m_cache.EndFrame();
    m_baked.EndFrame();
    ++m_framesDrawn;
}

void Renderer::BeginFrame() {
    int width = 0;
    int height = 0;
    m_surface->OutputSize(width, height);
    m_letterbox = Letterbox::ForOutput(width, height);
    SDL_Surface* pixels = m_directPixels ? m_surface->MemoryPixels() : nullptr;
    if (pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        m_canvas.emplace(pixels);
    } else {
        m_canvas.reset();
    }
    m_coveredRows.assign(static_cast<std::size_t>(std::max(0, height)), 0);
    m_anyRowCovered = false;
}

void Renderer::PaintBackground() {
    if (!m_backgroundPending) {
        return;
    }
    m_backgroundPending = false;
    SDL_Renderer* sdl = m_surface->Sdl();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    const SDL_FRect screen = ToOutput({0.0f, 0.0f, Screen::kWidth, Screen::Height()});
    if (!m_anyRowCovered) {
        SetDrawColor(sdl, Color::Black());
        SDL_RenderClear(sdl);
        SetDrawColor(sdl, m_backgroundColor);
        SDL_RenderFillRectF(sdl, &screen);
    } else {
        // Only the bands of rows that no opaque picture has covered.
        const int height = static_cast<int>(m_coveredRows.size());
        int width = 0;
        int ignored = 0;
        m_surface->OutputSize(width, ignored);
        for (int top = 0; top < height;) {
            if (m_coveredRows[static_cast<std::size_t>(top)]) {
                ++top;
                continue;
            }
            int bottom = top;
            while (bottom < height && !m_coveredRows[static_cast<std::size_t>(bottom)]) {
                ++bottom;
            }
            const SDL_Rect band{0, top, width, bottom - top};
            SDL_RenderSetClipRect(sdl, &band);
            SetDrawColor(sdl, Color::Black());
            SDL_RenderFillRect(sdl, &band);
            SetDrawColor(sdl, m_backgroundColor);
            SDL_RenderFillRectF(sdl, &screen);
            top = bottom;
        }
        ApplyClip();
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::CoverOrPaintBackground(const PixelImage& image, const SDL_Rect& area) {
    if (!m_backgroundPending) {
        return;
    }
    // An opaque picture across the whole width hides the background in its rows; it can be drawn
    // before the background, which then paints only the rows left uncovered.
    const int height = static_cast<int>(m_coveredRows.size());
    const SDL_Rect bounds = m_canvas->Bounds();
    const bool covers = !m_clip && image.runs->IsOpaque() && area.x <= 0 && area.x + area.w >= bounds.w;
    if (!covers) {
        PaintBackground();
        return;
    }
    for (int row = std::max(0, area.y); row < std::min(height, area.y + area.h); ++row) {
        m_coveredRows[static_cast<std::size_t>(row)] = 1;
        m_anyRowCovered = true;
    }
}

SDL_Renderer* Renderer::SdlToDraw() {
    PaintBackground();
    return m_surface->Sdl();
}

void Renderer::DrawSprites(World& world, const Camera& camera) {
    // By sorting order, then in the order the sprites joined the world; kept from frame to frame.
    std::vector<const SpriteRenderer*>& sprites = m_sprites;
    sprites.clear();
    world.ForEachComponent<SpriteRenderer>([&](const SpriteRenderer& sprite) { sprites.push_back(&sprite); });
    std::sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->Sequence() < b->Sequence();
    });
    const float alpha = world.GetTime().interpolationAlpha;
    const Vec2 cameraCentre = DrawnPosition(camera.GetTransform(), alpha);
    const Rect view = ViewRect(camera, cameraCentre);
    const float pixelsPerUnit = camera.PixelsPerUnit();
    for (const SpriteRenderer* sprite : sprites) {
        if (sprite->color.a <= 0.0f || !Overlaps(sprite->Bounds(), view)) {
            continue;
        }
        const Transform& transform = sprite->GetTransform();
        const Vec2 scale = transform.LossyScale();
        const Vec2 size{sprite->Size().x * std::abs(scale.x) * pixelsPerUnit,
                        sprite->Size().y * std::abs(scale.y) * pixelsPerUnit};
        const Vec2 offset = (DrawnPosition(transform, alpha) - cameraCentre) * pixelsPerUnit;
        const Vec2 centre{Screen::kWidth * 0.5f + offset.x, Screen::Height() * 0.5f + offset.y};
        // Reused, so that the path keeps its room and drawing a sprite allocates nothing; the
        // source and slice of a sprite's draw are never changed from their defaults.
        ImageDraw& draw = m_spriteDraw;
        draw.path.assign(sprite->Image());
        draw.destination = {centre.x - size.x * 0.5f, Screen::Height() - centre.y - size.y * 0.5f, size.x,
                            size.y};
        draw.tint = sprite->color;
        draw.rotation = transform.Rotation();
        draw.flipX = sprite->flipX != (scale.x < 0.0f);
        draw.flipY = sprite->flipY != (scale.y < 0.0f);
        DrawImage(draw);
    }
}

void Renderer::DrawImage(const ImageDraw& image) {
    const SDL_FRect destination = ToOutput(image.destination);
    if (destination.w <= 0.0f || destination.h <= 0.0f || image.tint.a <= 0.0f) {
        return;
    }
    if (image.path.empty()) {
        // Plain rectangles are for placeholders and overlays; they are never turned.
        SDL_Renderer* sdl = SdlToDraw();
        SetDrawColor(sdl, image.tint);
        SDL_RenderFillRectF(sdl, &destination);
        return;
    }
    if (!image.slice.IsEmpty()) {
        DrawSliced(image, destination);
    } else {
        DrawWhole(image, destination);
    }
}

void Renderer::DrawWhole(const ImageDraw& image, const SDL_FRect& destination) {
    // Rasterise the whole picture at the scale this part of it is drawn at.
    const float sourceWidth = std::max(image.source.width, 1e-3f);
    const float sourceHeight = std::max(image.source.height, 1e-3f);
    const Picture* picture =
        m_cache.Image(m_surface->Sdl(), image.path, RasterSide(destination.w / sourceWidth),
                      RasterSide(destination.h / sourceHeight), image.rotation != 0.0f);
    if (!picture) {
        // A missing picture shows as a plain rectangle, so the scene stays readable.
        SDL_Renderer* sdl = SdlToDraw();
        SetDrawColor(sdl, image.tint);
        SDL_RenderFillRectF(sdl, &destination);
        return;
    }
    const float width = static_cast<float>(picture->width);
    const float height = static_cast<float>(picture->height);
    const SDL_Rect source{static_cast<int>(std::lround(image.source.x * width)),
                          static_cast<int>(std::lround(image.source.y * height)),
                          RasterSide(image.source.width * width), RasterSide(image.source.height * height)};
    const int flip = (image.flipX ? SDL_FLIP_HORIZONTAL : 0) | (image.flipY ? SDL_FLIP_VERTICAL : 0);
    if (image.rotation == 0.0f && DrawDirect(*picture, image.tint, flip, source, destination)) {
        return;
    }
    SDL_Texture* texture = m_cache.TurnableTexture(*picture);
    Tint(texture, image.tint);
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise.
    CopyPicture(*picture, texture, source, destination, -image.rotation, flip);
}

bool Renderer::DrawsInSoftware() {
    if (!m_softwareKnown) {
        SDL_RendererInfo info{};
        m_software =
            SDL_GetRendererInfo(SdlToDraw(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        m_softwareKnown = true;
    }
    return m_software;
}

void Renderer::CopyPicture(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                           const SDL_FRect& destination, double angle, int flip) {
    const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
    if (!picture.tiled) {
        SDL_RenderCopyExF(SdlToDraw(), texture, &source, &destination, angle, nullptr, sdlFlip);
        return;
    }
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    // The tiles hold only the parts of the picture that show: each draws what of it the source
    // takes, where the whole source would have put it, with the tint given to the picture.
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
    SDL_GetTextureColorMod(texture, &red, &green, &blue);
    SDL_GetTextureAlphaMod(texture, &alpha);
    const float scaleX = destination.w / static_cast<float>(source.w);
    const float scaleY = destination.h / static_cast<float>(source.h);
    // SDL's software renderer places a copy at whole px, dropping fractions: drawn at its own size
    // there, the tiles go where the whole picture's px would have gone.
    const bool wholePx =
        DrawsInSoftware() && std::abs(scaleX - 1.0f) < 1e-4f && std::abs(scaleY - 1.0f) < 1e-4f;
    const float originX = wholePx ? std::trunc(destination.x) : destination.x;
    const float originY = wholePx ? std::trunc(destination.y) : destination.y;
    for (const PictureTile& tile : picture.tiles) {
        SDL_Rect part{};
        if (!SDL_IntersectRect(&source, &tile.area, &part)) {
            continue;
        }
        // Flipped, the part lands mirrored within the destination.
        const int offsetX =
            (flip & SDL_FLIP_HORIZONTAL) ? source.x + source.w - (part.x + part.w) : part.x - source.x;
        const int offsetY =
            (flip & SDL_FLIP_VERTICAL) ? source.y + source.h - (part.y + part.h) : part.y - source.y;
        const SDL_FRect landing{originX + static_cast<float>(offsetX) * scaleX,
                                originY + static_cast<float>(offsetY) * scaleY,
                                static_cast<float>(part.w) * scaleX, static_cast<float>(part.h) * scaleY};
        const SDL_Rect inTile{part.x - tile.textureArea.x, part.y - tile.textureArea.y, part.w, part.h};
        // Turned about the whole destination's centre, as the whole picture would be.
        const SDL_FPoint centre{originX + destination.w * 0.5f - landing.x,
                                originY + destination.h * 0.5f - landing.y};
        SDL_SetTextureColorMod(tile.texture, red, green, blue);
        SDL_SetTextureAlphaMod(tile.texture, alpha);
        SDL_RenderCopyExF(SdlToDraw(), tile.texture, &inTile, &landing, angle,
                          angle != 0.0 ? &centre : nullptr, sdlFlip);
    }
}

/// The nine pieces of a sliced picture: where each is cut from the picture (as SDL reads its
/// float rectangles, fractions dropped) and where it lands, in whole output px.
struct Renderer::PanelLayout {
    float sourceX[4];
    float sourceY[4];
    int targetX[4];
    int targetY[4];

    SDL_Rect Source(int column, int row) const {
        return {static_cast<int>(sourceX[column]), static_cast<int>(sourceY[row]),
                static_cast<int>(sourceX[column + 1] - sourceX[column]),
                static_cast<int>(sourceY[row + 1] - sourceY[row])};
    }
    /// Relative to the panel's top-left corner.
    SDL_Rect Target(int column, int row) const {
        return {targetX[column] - targetX[0], targetY[row] - targetY[0],
                targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]};
    }
    int Width() const { return targetX[3] - targetX[0]; }
    int Height() const { return targetY[3] - targetY[0]; }
};

void Renderer::DrawSliced(const ImageDraw& image, const SDL_FRect& destination) {
    const std::optional<Vec2> natural = m_cache.ImageSize(image.path);
    if (!natural) {
        DrawWhole(image, destination);
        return;
    }
    // Corners keep their size on screen: rasterise at the screen's scale, not the destination's.
    const float scale = m_letterbox.scale;
    const Picture* picture = m_cache.Image(m_surface->Sdl(), image.path, RasterSide(natural->x * scale),
                                           RasterSide(natural->y * scale));
    if (!picture) {
        DrawWhole(image, destination);
        return;
    }
    const float width = static_cast<float>(picture->width);
    const float height = static_cast<float>(picture->height);
    const float toTexture = width / natural->x;
    // Borders shrink together when the destination is smaller than they are.
    const float fitX =
        std::min(1.0f, destination.w / std::max(1.0f, (image.slice.left + image.slice.right) * scale));
    const float fitY =
        std::min(1.0f, destination.h / std::max(1.0f, (image.slice.top + image.slice.bottom) * scale));
    const float fit = std::min(fitX, fitY);
    const float srcX[4] = {0.0f, image.slice.left * toTexture, width - image.slice.right * toTexture, width};
    const float srcY[4] = {0.0f, image.slice.top * toTexture, height - image.slice.bottom * toTexture,
                           height};
    // Whole output px, so that the nine pieces meet without seams.
    const float dstX[4] = {std::round(destination.x),
                           std::round(destination.x + image.slice.left * scale * fit),
                           std::round(destination.x + destination.w - image.slice.right * scale * fit),
                           std::round(destination.x + destination.w)};
    const float dstY[4] = {std::round(destination.y),
                           std::round(destination.y + image.slice.top * scale * fit),
                           std::round(destination.y + destination.h - image.slice.bottom * scale * fit),
                           std::round(destination.y + destination.h)};
    PanelLayout layout{};
    for (int i = 0; i < 4; ++i) {
        layout.sourceX[i] = srcX[i];
        layout.sourceY[i] = srcY[i];
        layout.targetX[i] = static_cast<int>(dstX[i]);
        layout.targetY[i] = static_cast<int>(dstY[i]);
    }
    if (DrawPanelDirect(*picture, image.tint, layout)) {
        return;
    }
    // SDL draws the picture as it made it, so that the pieces look as they always have.
    SDL_Texture* texture = m_cache.TurnableTexture(*picture);
    Tint(texture, image.tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source = layout.Source(column, row);
            const SDL_Rect target = layout.Target(column, row);
            if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
                const SDL_Rect part{target.x + layout.targetX[0], target.y + layout.targetY[0], target.w,
                                    target.h};
                if (picture->tiled) {
                    const SDL_FRect landing{static_cast<float>(part.x), static_cast<float>(part.y),
                                            static_cast<float>(part.w), static_cast<float>(part.h)};
                    CopyPicture(*picture, texture, source, landing, 0.0, SDL_FLIP_NONE);
                } else {
                    SDL_RenderCopy(SdlToDraw(), texture, &source, &part);
                }
            }
        }
    }
}

void Renderer::DrawText(const TextDraw& text) {
    assert(m_inFrame && "draw texts from a render pass");
    if (!m_surface || text.text.empty() || text.color.a <= 0.0f) {
        return;
    }
    const SDL_FRect box = ToOutput(text.box);
    const TextWrapAlign align = text.horizontal == HorizontalAlign::Left    ? TextWrapAlign::Left
                                : text.horizontal == HorizontalAlign::Right ? TextWrapAlign::Right
                                                                            : TextWrapAlign::Center;
    const Picture* picture =
        m_cache.Text(m_surface->Sdl(), text.font, RasterSide(text.size * m_letterbox.scale), text.text,
                     text.wrap ? RasterSide(box.w) : 0, align);
    if (!picture) {
        return;
    }
    const float w = static_cast<float>(picture->width);
    const float h = static_cast<float>(picture->height);
    const float x = text.horizontal == HorizontalAlign::Left    ? box.x
                    : text.horizontal == HorizontalAlign::Right ? box.x + box.w - w
                                                                : box.x + (box.w - w) * 0.5f;
    const float y = text.vertical == VerticalAlign::Top      ? box.y
                    : text.vertical == VerticalAlign::Bottom ? box.y + box.h - h
                                                             : box.y + (box.h - h) * 0.5f;
    const SDL_FRect destination{std::round(x), std::round(y), w, h};
    if (DrawDirect(*picture, text.color, SDL_FLIP_NONE, {0, 0, picture->width, picture->height},
                   destination)) {
        return;
    }
    Tint(picture->texture, text.color);
    SDL_RenderCopyF(SdlToDraw(), picture->texture, nullptr, &destination);
}

bool Renderer::DrawDirect(const Picture& picture, Color tint, int flip, SDL_Rect source,
                          const SDL_FRect& destination) {
    if (!m_canvas || !picture.readable) {
        return false;
    }
    // SDL places a blit by dropping the fractions of its rectangle; only an unscaled one is ours.
    const SDL_Rect area{static_cast<int>(destination.x), static_cast<int>(destination.y),
                        static_cast<int>(destination.w), static_cast<int>(destination.h)};
    if (area.w != source.w || area.h != source.h) {
        return false;
    }
    const std::optional<PixelImage> pixels = PreparedPixels(picture, tint, flip);
    if (!pixels) {
        return false;
    }
    // The part drawn is mirrored within the mirrored picture.
    if (flip & SDL_FLIP_HORIZONTAL) {
        source.x = picture.width - source.x - source.w;
    }
    if (flip & SDL_FLIP_VERTICAL) {
        source.y = picture.height - source.y - source.h;
    }
    CoverOrPaintBackground(*pixels, area);
    // What SDL has queued lands first.
    SDL_RenderFlush(m_surface->Sdl());
    m_canvas->Draw(*pixels, source, area.x, area.y, pixels->rule);
    return true;
}

bool Renderer::DrawPanelDirect(const Picture& picture, Color tint, const PanelLayout& layout) {
    if (!m_canvas || !picture.readable || layout.Width() <= 0 || layout.Height() <= 0) {
        return false;
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source = layout.Source(column, row);
            if (source.x < 0 || source.y < 0 || source.x + source.w > picture.width ||
                source.y + source.h > picture.height) {
                return false;
            }
        }
    }
    // SDL stretches smoothly when the scale-quality hint asked for it as the texture was made, into
    // a picture of its own that it then blends as an unstretched one.
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(picture.texture, &scaleMode);
    const bool smooth = scaleMode != SDL_ScaleModeNearest;
    // Where the panel stands does not change how it looks: its size and slice lines do.
    BakedPictureCache::Key key{picture.id, ToArgb(tint) ^ (smooth ? 1u : 0u), {}};
    for (int i = 0; i < 4; ++i) {
        key.layout[static_cast<std::size_t>(i)] = BitsOf(layout.sourceX[i]);
        key.layout[static_cast<std::size_t>(4 + i)] = BitsOf(layout.sourceY[i]);
        key.layout[static_cast<std::size_t>(8 + i)] = layout.targetX[i] - layout.targetX[0];
        key.layout[static_cast<std::size_t>(12 + i)] = layout.targetY[i] - layout.targetY[0];
    }
    const PixelImage* panel = m_baked.Find(key);
    if (!panel) {
        const std::optional<PixelImage> source = ReadPixels(picture);
        if (!source) {
            return false;
        }
        // Composed once at its final size; a transparent start keeps the pieces' own alpha.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.Width()) *
                                          static_cast<std::size_t>(layout.Height()));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (smooth) {
                    ComposeSmoothPiece(*source, layout.Source(column, row), pixels.data(), layout.Width(),
                                       layout.Height(), layout.Target(column, row));
                } else {
                    ComposePiece(*source, layout.Source(column, row), pixels.data(), layout.Width(),
                                 layout.Target(column, row));
                }
            }
        }
        if (ToArgb(tint) != kUntinted) {
            TintPixels(pixels.data(), pixels.data(), static_cast<int>(pixels.size()), tint);
        }
        panel = m_baked.Store(key, std::move(pixels), layout.Width(), layout.Height(), picture.rule);
        if (!panel) {
            return false;
        }
    }
    const SDL_Rect area{layout.targetX[0], layout.targetY[0], layout.Width(), layout.Height()};
    CoverOrPaintBackground(*panel, area);
    SDL_RenderFlush(m_surface->Sdl());
    // Piece by piece, each blended as SDL blends it: a tinted piece, or one stretched by picking
    // pixels, premultiplied.
    const bool tinted = ToArgb(tint) != kUntinted;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source = layout.Source(column, row);
            const SDL_Rect piece = layout.Target(column, row);
            const bool stretched = source.w != piece.w || source.h != piece.h;
            if (source.w > 0 && source.h > 0 && piece.w > 0 && piece.h > 0) {
                m_canvas->Draw(*panel, piece, area.x + piece.x, area.y + piece.y,
                               tinted || (stretched && !smooth) ? BlendRule::Premultiplied : picture.rule);
            }
        }
    }
    return true;
}

std::optional<PixelImage> Renderer::PreparedPixels(const Picture& picture, Color tint, int flip) {
    const std::uint32_t argb = ToArgb(tint);
    if (argb == kUntinted && flip == SDL_FLIP_NONE) {
        return ReadPixels(picture);
    }
    const BakedPictureCache::Key key{picture.id, argb, {flip}};
    if (const PixelImage* prepared = m_baked.Find(key)) {
        return *prepared;
    }
    const std::optional<PixelImage> source = ReadPixels(picture);
    if (!source) {
        return std::nullopt;
    }
    const int width = source->width;
    const int height = source->height;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::uint32_t* target =
            pixels.data() +
            static_cast<std::ptrdiff_t>(flip & SDL_FLIP_VERTICAL ? height - 1 - row : row) * width;
        if (argb == kUntinted) {
            PixelBlend::CopyRow(target, source->Row(row), width);
        } else {
            TintPixels(target, source->Row(row), width, tint);
        }
        if (flip & SDL_FLIP_HORIZONTAL) {
            std::reverse(target, target + width);
        }
    }
    // SDL modulates a tinted picture and then blends it premultiplied.
    const PixelImage* prepared = m_baked.Store(key, std::move(pixels), width, height,
                                               argb == kUntinted ? picture.rule : BlendRule::Premultiplied);
    return prepared ? std::optional<PixelImage>(*prepared) : std::nullopt;
}

void Renderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!m_surface) {
        return;
    }
    m_clip.reset();
    if (clip) {
        const SDL_FRect area = ToOutput(*clip);
        m_clip = SDL_Rect{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    }
    ApplyClip();
}

void Renderer::ApplyClip() {
    SDL_RenderSetClipRect(m_surface->Sdl(), m_clip ? &*m_clip : nullptr);
    if (m_canvas) {
        m_canvas->SetClip(m_clip);
    }
}

SDL_FRect Renderer::ToOutput(const PixelRect& rect) const {
    const Vec2 topLeft = m_letterbox.ToOutput({rect.x, rect.y});
    return {topLeft.x, topLeft.y, rect.width * m_letterbox.scale, rect.height * m_letterbox.scale};
}

} // namespace eng

#include "engine/render/Renderer.h"

#include "engine/core/Interpolated.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawColor.h"
#include "engine/render/PanelLayout.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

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

/// Where a text's picture `size` px lands in `box` (output px), aligned as asked, at whole px.
SDL_FRect PlaceText(const TextDraw& text, const SDL_FRect& box, Vec2 size) {
    const float x = text.horizontal == HorizontalAlign::Left    ? box.x
                    : text.horizontal == HorizontalAlign::Right ? box.x + box.w - size.x
                                                                : box.x + (box.w - size.x) * 0.5f;
    const float y = text.vertical == VerticalAlign::Top      ? box.y
                    : text.vertical == VerticalAlign::Bottom ? box.y + box.h - size.y
                                                             : box.y + (box.h - size.y) * 0.5f;
    return {std::round(x), std::round(y), size.x, size.y};
}

/// An unturned picture's place and size at whole output px: its corner rounded down (never
/// toward zero, so that copies stacked across the screen's top or left edge meet without a row
/// between them or over each other) and its sides cut to whole px, as SDL blits them. Within a
/// thousandth of a px of a whole one is that px, so that sums of floats land where they mean to.
SDL_FRect SnapToPixels(const SDL_FRect& rect) {
    constexpr float kSnap = 1e-3f;
    return {std::floor(rect.x + kSnap), std::floor(rect.y + kSnap),
            std::max(1.0f, std::floor(rect.w + kSnap)), std::max(1.0f, std::floor(rect.h + kSnap))};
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
    m_direct.Clear();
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
    const Camera* camera = Camera::Main();
    BeginFrame(camera);
    m_inFrame = true;
    if (camera) {
        DrawSprites(world, *camera);
    }
    for (RenderPass* pass : m_passes) {
        pass->Draw(world, *this);
    }
    SetClip(std::nullopt);
    m_background.Paint();
    m_inFrame = false;
    m_surface->Present(m_keepLastFrame);
    m_cache.EndFrame();
    m_direct.EndFrame();
    ++m_framesDrawn;
}

void Renderer::BeginFrame(const Camera* camera) {
    int width = 0;
    int height = 0;
    m_surface->OutputSize(width, height);
    m_letterbox = Letterbox::ForOutput(width, height);
    m_direct.Begin(m_directPixels ? m_surface->MemoryPixels() : nullptr);
    m_background.Begin(m_surface->Sdl(), width, height,
                       ToOutput({0.0f, 0.0f, Screen::kWidth, Screen::Height()}),
                       camera ? camera->backgroundColor : Color::Black());
}

int Renderer::PrepareSpriteSizes(const std::string& path, Vec2 from, Vec2 to, std::uint64_t holdFrames) {
    const Camera* camera = Camera::Main();
    if (!m_surface || !m_drawingEnabled || !camera || path.empty()) {
        return 0;
    }
    int width = 0;
    int height = 0;
    m_surface->OutputSize(width, height);
    const float pixelsPerUnit = camera->PixelsPerUnit();
    const float outputScale = Letterbox::ForOutput(width, height).scale;
    // The sides as `DrawSprites` and `DrawImage` work them out, in the same order: world size,
    // screen px, output px, then snapped down to whole px.
    const auto drawnSide = [pixelsPerUnit, outputScale](float worldSide) {
        return SnapToPixels({0.0f, 0.0f, worldSide * pixelsPerUnit * outputScale, 1.0f}).w;
    };
    // Steps of a quarter of an output px at most along the longer change, so no whole px between
    // the ends is stepped over.
    const Vec2 change = (to - from) * (pixelsPerUnit * outputScale);
    const int steps =
        std::max(1, static_cast<int>(std::ceil(4.0f * std::max(std::abs(change.x), std::abs(change.y)))));
    int made = 0;
    float lastWidth = -1.0f;
    float lastHeight = -1.0f;
    for (int step = 0; step <= steps; ++step) {
        const float along = static_cast<float>(step) / static_cast<float>(steps);
        const Vec2 size = from + (to - from) * along;
        const float drawnWidth = drawnSide(size.x);
        const float drawnHeight = drawnSide(size.y);
        if (drawnWidth == lastWidth && drawnHeight == lastHeight) {
            continue;
        }
        lastWidth = drawnWidth;
        lastHeight = drawnHeight;
        if (m_cache.HoldImage(m_surface->Sdl(), path, BlitSide(drawnWidth), BlitSide(drawnHeight),
                              holdFrames)) {
            ++made;
        }
    }
    return made;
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
    SDL_FRect destination = ToOutput(image.destination);
    if (destination.w <= 0.0f || destination.h <= 0.0f || image.tint.a <= 0.0f) {
        return;
    }
    if (image.rotation == 0.0f || image.path.empty()) {
        destination = SnapToPixels(destination);
    }
    if (image.path.empty()) {
        // Plain rectangles are for placeholders and overlays; they are never turned.
        if (!m_direct.FillRect(destination, image.tint)) {
            m_sdl.FillRect(destination, image.tint);
        }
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
    // Unturned, at the whole px it is blitted at, so that it is copied rather than stretched.
    const bool turned = image.rotation != 0.0f;
    const auto side = [turned](float outputPx) { return turned ? RasterSide(outputPx) : BlitSide(outputPx); };
    const Picture* picture = m_cache.Image(m_surface->Sdl(), image.path, side(destination.w / sourceWidth),
                                           side(destination.h / sourceHeight), turned);
    if (!picture) {
        // A missing picture shows as a plain rectangle, so the scene stays readable.
        m_sdl.FillRect(destination, image.tint);
        return;
    }
    const float width = static_cast<float>(picture->width);
    const float height = static_cast<float>(picture->height);
    const SDL_Rect source{static_cast<int>(std::lround(image.source.x * width)),
                          static_cast<int>(std::lround(image.source.y * height)),
                          RasterSide(image.source.width * width), RasterSide(image.source.height * height)};
    const int flip = (image.flipX ? SDL_FLIP_HORIZONTAL : 0) | (image.flipY ? SDL_FLIP_VERTICAL : 0);
    if (image.rotation == 0.0f && m_direct.DrawPicture(*picture, image.tint, flip, source, destination)) {
        return;
    }
    m_sdl.DrawPicture(*picture, image.tint, source, destination, image.rotation, flip);
}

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
    const PanelLayout layout =
        PanelLayout::For(image.slice, destination, *natural, picture->width, picture->height, scale);
    if (!m_direct.DrawPanel(*picture, image.tint, layout)) {
        m_sdl.DrawPanel(*picture, image.tint, layout);
    }
}

TextFit Renderer::DrawText(const TextDraw& text) {
    assert(m_inFrame && "draw texts from a render pass");
    if (!m_surface || text.text.empty() || text.color.a <= 0.0f) {
        return {};
    }
    const SDL_FRect box = ToOutput(text.box);
    // Within a px: the font's line height is whole px, the box's side need not be.
    const auto fits = [&box](const Picture& picture) {
        return static_cast<float>(picture.width) <= box.w + 1.0f &&
               static_cast<float>(picture.height) <= box.h + 1.0f;
    };
    // Shrinks in steps of a twentieth of the laid-out size: from 150 % that is ten tries at most,
    // made once, since the size found comes back as `fittedSize`.
    const float floor = text.size;
    const float step = floor * 0.05f;
    float size = text.fittedSize > 0.0f ? text.fittedSize : text.size * m_textScale;
    const Picture* picture = TextPicture(text, box, size);
    while (picture && !fits(*picture) && size > floor) {
        size = std::max(floor, size - step);
        picture = TextPicture(text, box, size);
    }
    if (!picture) {
        return {};
    }
    const SDL_FRect destination =
        PlaceText(text, box, {static_cast<float>(picture->width), static_cast<float>(picture->height)});
    if (!m_direct.DrawPicture(*picture, text.color, SDL_FLIP_NONE, {0, 0, picture->width, picture->height},
                              destination)) {
        m_sdl.DrawText(*picture, text.color, destination);
    }
    return {size, fits(*picture)};
}

const Picture* Renderer::TextPicture(const TextDraw& text, const SDL_FRect& box, float size) const {
    const TextWrapAlign align = text.horizontal == HorizontalAlign::Left    ? TextWrapAlign::Left
                                : text.horizontal == HorizontalAlign::Right ? TextWrapAlign::Right
                                                                            : TextWrapAlign::Center;
    return m_cache.Text(m_surface->Sdl(), text.font, RasterSide(size * m_letterbox.scale), text.text,
                        text.wrap ? RasterSide(box.w) : 0, align);
}

Vec2 Renderer::MeasureText(const TextDraw& text) {
    if (!m_surface || text.text.empty()) {
        return Vec2::Zero();
    }
    const SDL_FRect box = ToOutput(text.box);
    const Picture* picture =
        m_cache.Text(m_surface->Sdl(), text.font, RasterSide(text.size * m_letterbox.scale), text.text,
                     text.wrap ? RasterSide(box.w) : 0, TextWrapAlign::Left);
    if (!picture) {
        return Vec2::Zero();
    }
    return {static_cast<float>(picture->width) / m_letterbox.scale,
            static_cast<float>(picture->height) / m_letterbox.scale};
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
    m_direct.SetClip(m_clip);
    m_background.SetClip(m_clip);
}

SDL_FRect Renderer::ToOutput(const PixelRect& rect) const {
    const Vec2 topLeft = m_letterbox.ToOutput({rect.x, rect.y});
    return {topLeft.x, topLeft.y, rect.width * m_letterbox.scale, rect.height * m_letterbox.scale};
}

} // namespace eng

#include "engine/render/Renderer.h"

#include "engine/core/Interpolated.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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
    const Vec2 size = camera.ViewSize();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

} // namespace

Renderer::Renderer(TextureCache& cache, std::unique_ptr<RenderSurface> surface)
    : m_cache(cache), m_surface(std::move(surface)) {}

Renderer::~Renderer() = default;

void Renderer::OnWorldShutdown(World& world) {
    (void)world;
    // The cached pictures belong to the surface's SDL renderer and must go before it.
    m_cache.ReleaseTextures();
}

void Renderer::AddPass(RenderPass& pass) {
    if (std::find(m_passes.begin(), m_passes.end(), &pass) == m_passes.end()) {
        m_passes.push_back(&pass);
    }
}

void Renderer::RemovePass(RenderPass& pass) {
    std::erase(m_passes, &pass);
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
    m_inFrame = true;
    DrawBackground(camera);
    if (camera) {
        DrawSprites(world, *camera);
    }
    for (RenderPass* pass : m_passes) {
        pass->Draw(world, *this);
    }
    SetClip(std::nullopt);
    m_inFrame = false;
    m_surface->Present(m_keepLastFrame);
    m_cache.EndFrame();
    ++m_framesDrawn;
}

void Renderer::BeginFrame() {
    int width = 0;
    int height = 0;
    m_surface->OutputSize(width, height);
    m_letterbox = Letterbox::ForOutput(width, height);
}

void Renderer::DrawBackground(const Camera* camera) {
    SDL_Renderer* sdl = m_surface->Sdl();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SetDrawColor(sdl, Color::Black());
    SDL_RenderClear(sdl);
    SetDrawColor(sdl, camera ? camera->backgroundColor : Color::Black());
    const SDL_FRect screen = ToOutput({0.0f, 0.0f, Screen::kWidth, Screen::kHeight});
    SDL_RenderFillRectF(sdl, &screen);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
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
        const Vec2 centre{Screen::kWidth * 0.5f + offset.x, Screen::kHeight * 0.5f + offset.y};
        // Reused, so that the path keeps its room and drawing a sprite allocates nothing; the
        // source and slice of a sprite's draw are never changed from their defaults.
        ImageDraw& draw = m_spriteDraw;
        draw.path.assign(sprite->Image());
        draw.destination = {centre.x - size.x * 0.5f, Screen::kHeight - centre.y - size.y * 0.5f, size.x,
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
        SDL_Renderer* sdl = m_surface->Sdl();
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
    SDL_Texture* texture =
        m_cache.Image(m_surface->Sdl(), image.path, RasterSide(destination.w / sourceWidth),
                      RasterSide(destination.h / sourceHeight));
    if (!texture) {
        // A missing picture shows as a plain rectangle, so the scene stays readable.
        SDL_Renderer* sdl = m_surface->Sdl();
        SetDrawColor(sdl, image.tint);
        SDL_RenderFillRectF(sdl, &destination);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect source{static_cast<int>(std::lround(image.source.x * static_cast<float>(width))),
                          static_cast<int>(std::lround(image.source.y * static_cast<float>(height))),
                          RasterSide(image.source.width * static_cast<float>(width)),
                          RasterSide(image.source.height * static_cast<float>(height))};
    const int flip = (image.flipX ? SDL_FLIP_HORIZONTAL : 0) | (image.flipY ? SDL_FLIP_VERTICAL : 0);
    Tint(texture, image.tint);
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise.
    SDL_RenderCopyExF(m_surface->Sdl(), texture, &source, &destination, -image.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawSliced(const ImageDraw& image, const SDL_FRect& destination) {
    const std::optional<Vec2> natural = m_cache.ImageSize(image.path);
    if (!natural) {
        DrawWhole(image, destination);
        return;
    }
    // Corners keep their size on screen: rasterise at the screen's scale, not the destination's.
    const float scale = m_letterbox.scale;
    SDL_Texture* texture = m_cache.Image(m_surface->Sdl(), image.path, RasterSide(natural->x * scale),
                                         RasterSide(natural->y * scale));
    if (!texture) {
        DrawWhole(image, destination);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float toTexture = static_cast<float>(width) / natural->x;
    // Borders shrink together when the destination is smaller than they are.
    const float fitX =
        std::min(1.0f, destination.w / std::max(1.0f, (image.slice.left + image.slice.right) * scale));
    const float fitY =
        std::min(1.0f, destination.h / std::max(1.0f, (image.slice.top + image.slice.bottom) * scale));
    const float fit = std::min(fitX, fitY);
    const float srcX[4] = {0.0f, image.slice.left * toTexture,
                           static_cast<float>(width) - image.slice.right * toTexture,
                           static_cast<float>(width)};
    const float srcY[4] = {0.0f, image.slice.top * toTexture,
                           static_cast<float>(height) - image.slice.bottom * toTexture,
                           static_cast<float>(height)};
    // Whole output px, so that the nine pieces meet without seams.
    const float dstX[4] = {std::round(destination.x),
                           std::round(destination.x + image.slice.left * scale * fit),
                           std::round(destination.x + destination.w - image.slice.right * scale * fit),
                           std::round(destination.x + destination.w)};
    const float dstY[4] = {std::round(destination.y),
                           std::round(destination.y + image.slice.top * scale * fit),
                           std::round(destination.y + destination.h - image.slice.bottom * scale * fit),
                           std::round(destination.y + destination.h)};
    Tint(texture, image.tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source{static_cast<int>(srcX[column]), static_cast<int>(srcY[row]),
                                  static_cast<int>(srcX[column + 1] - srcX[column]),
                                  static_cast<int>(srcY[row + 1] - srcY[row])};
            const SDL_FRect part{dstX[column], dstY[row], dstX[column + 1] - dstX[column],
                                 dstY[row + 1] - dstY[row]};
            if (source.w > 0 && source.h > 0 && part.w > 0.0f && part.h > 0.0f) {
                SDL_RenderCopyF(m_surface->Sdl(), texture, &source, &part);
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
    int width = 0;
    int height = 0;
    SDL_Texture* texture =
        m_cache.Text(m_surface->Sdl(), text.font, RasterSide(text.size * m_letterbox.scale), text.text,
                     text.wrap ? RasterSide(box.w) : 0, align, width, height);
    if (!texture) {
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float x = text.horizontal == HorizontalAlign::Left    ? box.x
                    : text.horizontal == HorizontalAlign::Right ? box.x + box.w - w
                                                                : box.x + (box.w - w) * 0.5f;
    const float y = text.vertical == VerticalAlign::Top      ? box.y
                    : text.vertical == VerticalAlign::Bottom ? box.y + box.h - h
                                                             : box.y + (box.h - h) * 0.5f;
    const SDL_FRect destination{std::round(x), std::round(y), w, h};
    Tint(texture, text.color);
    SDL_RenderCopyF(m_surface->Sdl(), texture, nullptr, &destination);
}

void Renderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!m_surface) {
        return;
    }
    if (!clip) {
        SDL_RenderSetClipRect(m_surface->Sdl(), nullptr);
        return;
    }
    const SDL_FRect area = ToOutput(*clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    SDL_RenderSetClipRect(m_surface->Sdl(), &pixels);
}

SDL_FRect Renderer::ToOutput(const PixelRect& rect) const {
    const Vec2 topLeft = m_letterbox.ToOutput({rect.x, rect.y});
    return {topLeft.x, topLeft.y, rect.width * m_letterbox.scale, rect.height * m_letterbox.scale};
}

} // namespace eng

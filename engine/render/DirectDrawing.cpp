#include "engine/render/DirectDrawing.h"

#include "engine/render/DrawColor.h"
#include "engine/render/FrameBackground.h"
#include "engine/render/PanelLayout.h"
#include "engine/render/Picture.h"
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {

namespace {

/// A float's bits, for a cache key (the browser build's library has no `std::bit_cast`).
std::int32_t BitsOf(float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void TintPixels(std::uint32_t* target, const std::uint32_t* source, int count, Color tint) {
    PixelBlend::TintRow(target, source, count, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b),
                        ColorByte(tint.a));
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

/// True when every piece of the layout is cut from within the picture.
bool PanelFitsPicture(const Picture& picture, const PanelLayout& layout) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source = layout.Source(column, row);
            if (source.x < 0 || source.y < 0 || source.x + source.w > picture.width ||
                source.y + source.h > picture.height) {
                return false;
            }
        }
    }
    return true;
}

/// SDL stretches smoothly when the scale-quality hint asked for it as the texture was made, into a
/// picture of its own that it then blends as an unstretched one.
bool StretchesSmoothly(const Picture& picture) {
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(picture.texture, &scaleMode);
    return scaleMode != SDL_ScaleModeNearest;
}

/// Where the panel stands does not change how it looks: its size and slice lines do.
BakedPictureCache::Key PanelKey(const Picture& picture, Color tint, const PanelLayout& layout, bool smooth) {
    BakedPictureCache::Key key{picture.id, ColorArgb(tint) ^ (smooth ? 1u : 0u), {}};
    for (int i = 0; i < 4; ++i) {
        key.layout[static_cast<std::size_t>(i)] = BitsOf(layout.sourceX[i]);
        key.layout[static_cast<std::size_t>(4 + i)] = BitsOf(layout.sourceY[i]);
        key.layout[static_cast<std::size_t>(8 + i)] = layout.targetX[i] - layout.targetX[0];
        key.layout[static_cast<std::size_t>(12 + i)] = layout.targetY[i] - layout.targetY[0];
    }
    return key;
}

} // namespace

void DirectDrawing::Begin(SDL_Surface* pixels) {
    if (pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        m_canvas.emplace(pixels);
    } else {
        m_canvas.reset();
    }
}

void DirectDrawing::SetClip(const std::optional<SDL_Rect>& clip) {
    if (m_canvas) {
        m_canvas->SetClip(clip);
    }
}

void DirectDrawing::FlushSdl() {
    SDL_RenderFlush(m_background.Sdl());
}

bool DirectDrawing::DrawPicture(const Picture& picture, Color tint, int flip, SDL_Rect source,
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
    // The tint's alpha is folded into the blend, so a fade through every alpha makes no copies.
    const std::uint32_t argb = ColorArgb(tint);
    const auto fade = static_cast<std::uint8_t>(argb >> 24);
    const std::optional<PixelImage> pixels = PreparedPixels(picture, argb | 0xff000000u, flip);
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
    if (fade == 255) {
        m_background.CoverOrPaint(*pixels, area, m_canvas->Bounds());
    } else {
        m_background.Paint();
    }
    FlushSdl();
    m_canvas->Draw(*pixels, source, area.x, area.y, pixels->rule, fade);
    return true;
}

bool DirectDrawing::FillRect(const SDL_FRect& destination, Color color) {
    if (!m_canvas) {
        return false;
    }
    // As SDL fills: the corner's fractions dropped, and at least one px each way.
    const SDL_Rect area{static_cast<int>(destination.x), static_cast<int>(destination.y),
                        std::max(1, static_cast<int>(destination.w)),
                        std::max(1, static_cast<int>(destination.h))};
    m_background.Paint();
    FlushSdl();
    m_canvas->Fill(area, ColorArgb(color));
    return true;
}

bool DirectDrawing::DrawPanel(const Picture& picture, Color tint, const PanelLayout& layout) {
    if (!m_canvas || !picture.readable || layout.Width() <= 0 || layout.Height() <= 0 ||
        !PanelFitsPicture(picture, layout)) {
        return false;
    }
    const bool smooth = StretchesSmoothly(picture);
    const PixelImage* panel = ComposedPanel(picture, tint, layout, smooth);
    if (!panel) {
        return false;
    }
    const SDL_Rect area{layout.targetX[0], layout.targetY[0], layout.Width(), layout.Height()};
    m_background.CoverOrPaint(*panel, area, m_canvas->Bounds());
    FlushSdl();
    BlendPanel(*panel, picture, tint, layout, smooth);
    return true;
}

const PixelImage* DirectDrawing::ComposedPanel(const Picture& picture, Color tint, const PanelLayout& layout,
                                               bool smooth) {
    const BakedPictureCache::Key key = PanelKey(picture, tint, layout, smooth);
    if (const PixelImage* panel = m_baked.Find(key)) {
        return panel;
    }
    const std::optional<PixelImage> source = ReadPixels(picture);
    if (!source) {
        return nullptr;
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
    if (ColorArgb(tint) != kUntintedArgb) {
        TintPixels(pixels.data(), pixels.data(), static_cast<int>(pixels.size()), tint);
    }
    return m_baked.Store(key, std::move(pixels), layout.Width(), layout.Height(), picture.rule);
}

void DirectDrawing::BlendPanel(const PixelImage& panel, const Picture& picture, Color tint,
                               const PanelLayout& layout, bool smooth) {
    // Piece by piece, each blended as SDL blends it: a tinted piece, or one stretched by picking
    // pixels, premultiplied.
    const bool tinted = ColorArgb(tint) != kUntintedArgb;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!layout.ShowsPiece(column, row)) {
                continue;
            }
            const SDL_Rect source = layout.Source(column, row);
            const SDL_Rect piece = layout.Target(column, row);
            const bool stretched = source.w != piece.w || source.h != piece.h;
            m_canvas->Draw(panel, piece, layout.targetX[0] + piece.x, layout.targetY[0] + piece.y,
                           tinted || (stretched && !smooth) ? BlendRule::Premultiplied : picture.rule);
        }
    }
}

std::optional<PixelImage> DirectDrawing::PreparedPixels(const Picture& picture, std::uint32_t argb,
                                                        int flip) {
    if (argb == kUntintedArgb && flip == SDL_FLIP_NONE) {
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
    const auto channel = [argb](int shift) { return static_cast<std::uint8_t>(argb >> shift); };
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::uint32_t* target =
            pixels.data() +
            static_cast<std::ptrdiff_t>(flip & SDL_FLIP_VERTICAL ? height - 1 - row : row) * width;
        if (argb == kUntintedArgb) {
            PixelBlend::CopyRow(target, source->Row(row), width);
        } else {
            PixelBlend::TintRow(target, source->Row(row), width, channel(16), channel(8), channel(0),
                                channel(24));
        }
        if (flip & SDL_FLIP_HORIZONTAL) {
            std::reverse(target, target + width);
        }
    }
    // SDL modulates a tinted picture and then blends it premultiplied.
    const PixelImage* prepared =
        m_baked.Store(key, std::move(pixels), width, height,
                      argb == kUntintedArgb ? picture.rule : BlendRule::Premultiplied);
    return prepared ? std::optional<PixelImage>(*prepared) : std::nullopt;
}

} // namespace eng

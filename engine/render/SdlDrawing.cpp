#include "engine/render/SdlDrawing.h"

#include "engine/render/DrawColor.h"
#include "engine/render/FrameBackground.h"
#include "engine/render/PanelLayout.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace eng {

void SdlDrawing::FillRect(const SDL_FRect& destination, Color color) {
    SDL_Renderer* sdl = m_background.SdlToDraw();
    SetSdlDrawColor(sdl, color);
    SDL_RenderFillRectF(sdl, &destination);
}

void SdlDrawing::DrawPicture(const Picture& picture, Color tint, const SDL_Rect& source,
                             const SDL_FRect& destination, float rotation, int flip) {
    SDL_Texture* texture = m_cache.TurnableTexture(picture);
    SetSdlTint(texture, tint);
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise.
    CopyPicture(picture, texture, source, destination, -rotation, flip);
}

void SdlDrawing::DrawPanel(const Picture& picture, Color tint, const PanelLayout& layout) {
    // SDL draws the picture as it made it, so that the pieces look as they always have.
    SDL_Texture* texture = m_cache.TurnableTexture(picture);
    SetSdlTint(texture, tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!layout.ShowsPiece(column, row)) {
                continue;
            }
            const SDL_Rect source = layout.Source(column, row);
            const SDL_Rect target = layout.Target(column, row);
            const SDL_Rect part{target.x + layout.targetX[0], target.y + layout.targetY[0], target.w,
                                target.h};
            if (picture.tiled) {
                const SDL_FRect landing{static_cast<float>(part.x), static_cast<float>(part.y),
                                        static_cast<float>(part.w), static_cast<float>(part.h)};
                CopyPicture(picture, texture, source, landing, 0.0, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopy(m_background.SdlToDraw(), texture, &source, &part);
            }
        }
    }
}

void SdlDrawing::DrawText(const Picture& picture, Color color, const SDL_FRect& destination) {
    SetSdlTint(picture.texture, color);
    SDL_RenderCopyF(m_background.SdlToDraw(), picture.texture, nullptr, &destination);
}

bool SdlDrawing::DrawsInSoftware() {
    if (!m_softwareKnown) {
        SDL_RendererInfo info{};
        m_software = SDL_GetRendererInfo(m_background.SdlToDraw(), &info) == 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        m_softwareKnown = true;
    }
    return m_software;
}

void SdlDrawing::CopyPicture(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                             const SDL_FRect& destination, double angle, int flip) {
    if (!picture.tiled) {
        SDL_RenderCopyExF(m_background.SdlToDraw(), texture, &source, &destination, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (source.w > 0 && source.h > 0) {
        CopyTiles(picture, texture, source, destination, angle, flip);
    }
}

void SdlDrawing::CopyTiles(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                           const SDL_FRect& destination, double angle, int flip) {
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
        SDL_RenderCopyExF(m_background.SdlToDraw(), tile.texture, &inTile, &landing, angle,
                          angle != 0.0 ? &centre : nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

} // namespace eng

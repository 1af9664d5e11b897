#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

#include <SDL2/SDL.h>

namespace eng {

/// The nine pieces of a sliced picture: where each is cut from the picture (as SDL reads its
/// float rectangles, fractions dropped) and where it lands, in whole output px.
struct PanelLayout {
    float sourceX[4];
    float sourceY[4];
    int targetX[4];
    int targetY[4];

    /// The layout of a picture `pictureWidth` × `pictureHeight` px, `natural` in its own px, with
    /// the border `slice`, drawn over `destination` (output px) on a screen of `scale` output px
    /// per logical px.
    static PanelLayout For(const SliceBorder& slice, const SDL_FRect& destination, Vec2 natural,
                           int pictureWidth, int pictureHeight, float scale);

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
    /// True when the piece is cut from somewhere and lands somewhere.
    bool ShowsPiece(int column, int row) const {
        const SDL_Rect source = Source(column, row);
        const SDL_Rect target = Target(column, row);
        return source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0;
    }
    int Width() const { return targetX[3] - targetX[0]; }
    int Height() const { return targetY[3] - targetY[0]; }
};

} // namespace eng

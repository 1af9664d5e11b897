#pragma once

#include "engine/core/WorldService.h"
#include "engine/render/BakedPictureCache.h"
#include "engine/render/DirectDrawing.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/FrameBackground.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SdlDrawing.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Camera;
class RenderPass;
class SpriteRenderer;
class TextureCache;

/// Draws the frame at its end (`OnFrameEnd`): the main camera's background, every running
/// `SpriteRenderer` by sorting order, then the render passes (the UI). The logical 1080 × 1920
/// screen is letterboxed into the surface. Without a surface it draws nothing and costs nothing.
///
/// On a surface in memory (headless runs, screenshots) pictures drawn unturned at their own size
/// and plain fills are written straight into its pixels, touching only those that show, with
/// colour-tinted pictures and nine-slice panels kept ready-made and a picture's alpha folded into
/// its blend; the background is not painted where opaque pictures cover it. Unturned pictures are
/// placed at whole px, their corners rounded down, and rasterised at the size they are blitted at.
/// The pixels are those SDL's own blits give, within one level per channel. The two ways of drawing
/// are classes of their own (`DirectDrawing`, `SdlDrawing`); the renderer decides which draws what.
class Renderer : public WorldService {
public:
    /// Draws into `surface` (null: draw nothing), taking pictures from `cache`, which must outlive
    /// the renderer's drawing (add it to the world first).
    Renderer(TextureCache& cache, std::unique_ptr<RenderSurface> surface);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnFrameEnd(World& world) override;
    void OnWorldShutdown(World& world) override;

    /// Adds a pass drawn after the sprites; it must stay alive while added.
    void AddPass(RenderPass& pass);
    void RemovePass(RenderPass& pass);

    /// Stops and resumes drawing (the application in the background draws nothing).
    void SetDrawingEnabled(bool enabled) { m_drawingEnabled = enabled; }
    bool IsDrawingEnabled() const { return m_drawingEnabled; }
    /// Keeps a copy of every frame so that `SaveLastFrame` works on a window too.
    void SetKeepLastFrame(bool keep) { m_keepLastFrame = keep; }
    /// Writes the last frame drawn to a PNG file; false (reported) when there is none.
    bool SaveLastFrame(const std::string& pngPath) const;
    /// Frames drawn so far.
    std::uint64_t FramesDrawn() const { return m_framesDrawn; }
    /// Turns the direct drawing into memory off (every picture then goes through SDL's blits, the
    /// reference it is compared against) and on again (the default); from the next frame.
    void SetDirectPixelsEnabled(bool enabled);
    bool IsDirectPixelsEnabled() const { return m_directPixels; }
    /// The tinted copies and composed panels kept for direct drawing.
    const BakedPictureCache& BakedPictures() const { return m_direct.BakedPictures(); }

    /// Makes now, ahead of their first draw, the pictures of `path` that an unturned sprite of it
    /// takes while its size (world units, its object unscaled) moves along the line from `from` to
    /// `to` under the main camera, and keeps each for at least `holdFrames` frames: a size that
    /// changes in play (a picture that beats or trembles) then rasterises nothing in the frame.
    /// The number of sizes; none while drawing is off or without a surface or a main camera.
    int PrepareSpriteSizes(const std::string& path, Vec2 from, Vec2 to, std::uint64_t holdFrames);

    RenderSurface* Surface() const { return m_surface.get(); }
    TextureCache& Textures() const { return m_cache; }
    /// How much larger than laid out texts are drawn, 1 and up (the player's text size); a text
    /// that no longer fits its box at that size shrinks toward its laid-out size.
    void SetTextScale(float scale) { m_textScale = scale < 1.0f ? 1.0f : scale; }
    float TextScale() const { return m_textScale; }
    /// The fit of the logical screen into the surface as of the last frame.
    const Letterbox& GetLetterbox() const { return m_letterbox; }

    /// The size `text` is drawn at, logical px: its longest line by its lines, broken at its box's
    /// width when it wraps, as `DrawText` would draw it now. Zero without a surface. Legal at any
    /// time (checks of a screen's texts call it between frames).
    Vec2 MeasureText(const TextDraw& text);

    // --- Primitives for passes (legal only inside `RenderPass::Draw`) --------------------------

    void DrawImage(const ImageDraw& image);
    /// Draws `text` at its size × the text scale, or as much smaller as its lines need to fit its
    /// box (wrapped at the box's width first), but never below its laid-out size.
    TextFit DrawText(const TextDraw& text);
    /// Limits drawing to `clip` (logical px) until it is cleared with null.
    void SetClip(const std::optional<PixelRect>& clip);

private:
    void BeginFrame(const Camera* camera);
    void DrawSprites(World& world, const Camera& camera);
    void DrawWhole(const ImageDraw& image, const SDL_FRect& destination);
    void DrawSliced(const ImageDraw& image, const SDL_FRect& destination);
    void ApplyClip();
    SDL_FRect ToOutput(const PixelRect& rect) const;
    const Picture* TextPicture(const TextDraw& text, const SDL_FRect& box, float size) const;

    TextureCache& m_cache;
    std::unique_ptr<RenderSurface> m_surface;
    FrameBackground m_background;
    SdlDrawing m_sdl{m_cache, m_background};
    DirectDrawing m_direct{m_background};
    std::vector<RenderPass*> m_passes;
    std::vector<const SpriteRenderer*> m_sprites;
    ImageDraw m_spriteDraw;
    Letterbox m_letterbox;
    std::optional<SDL_Rect> m_clip;
    float m_textScale = 1.0f;
    bool m_directPixels = true;
    std::uint64_t m_framesDrawn = 0;
    bool m_drawingEnabled = true;
    bool m_keepLastFrame = false;
    bool m_inFrame = false;
};

} // namespace eng

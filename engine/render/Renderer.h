#pragma once

#include "engine/core/WorldService.h"
#include "engine/render/BakedPictureCache.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderSurface.h"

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
struct Picture;

/// Draws the frame at its end (`OnFrameEnd`): the main camera's background, every running
/// `SpriteRenderer` by sorting order, then the render passes (the UI). The logical 1080 × 1920
/// screen is letterboxed into the surface. Without a surface it draws nothing and costs nothing.
///
/// On a surface in memory (headless runs, screenshots) pictures drawn unturned at their own size
/// are written straight into its pixels, touching only those that show, with tinted pictures and
/// nine-slice panels kept ready-made; the background is not painted where opaque pictures cover it.
/// The pixels are those SDL's own blits give, within one level per channel.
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
    const BakedPictureCache& BakedPictures() const { return m_baked; }

    RenderSurface* Surface() const { return m_surface.get(); }
    TextureCache& Textures() const { return m_cache; }
    /// The fit of the logical screen into the surface as of the last frame.
    const Letterbox& GetLetterbox() const { return m_letterbox; }

    // --- Primitives for passes (legal only inside `RenderPass::Draw`) --------------------------

    void DrawImage(const ImageDraw& image);
    void DrawText(const TextDraw& text);
    /// Limits drawing to `clip` (logical px) until it is cleared with null.
    void SetClip(const std::optional<PixelRect>& clip);

private:
    struct PanelLayout;

    void BeginFrame();
    void DrawSprites(World& world, const Camera& camera);
    /// Copies `source` of the picture (its pixels) to `destination`, turned and flipped, through
    /// SDL, whether or not its texture holds all of the picture.
    void CopyPicture(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                     const SDL_FRect& destination, double angle, int flip);
    /// True when SDL's own renderer draws in software (in memory).
    bool DrawsInSoftware();
    void DrawWhole(const ImageDraw& image, const SDL_FRect& destination);
    void DrawSliced(const ImageDraw& image, const SDL_FRect& destination);
    /// Draws `source` of `picture`, mirrored by `flip` (`SDL_RendererFlip` bits), straight into
    /// memory when that gives SDL's pixels (unscaled); false when SDL must draw it.
    bool DrawDirect(const Picture& picture, Color tint, int flip, SDL_Rect source,
                    const SDL_FRect& destination);
    bool DrawPanelDirect(const Picture& picture, Color tint, const PanelLayout& layout);
    /// The picture's pixels in `tint`, mirrored by `flip`, made once and kept (untouched ones are
    /// read in place); null when they cannot be read.
    std::optional<PixelImage> PreparedPixels(const Picture& picture, Color tint, int flip);
    /// Lets an opaque picture drawn straight into memory stand in for the background under it, or
    /// paints the background first.
    void CoverOrPaintBackground(const PixelImage& image, const SDL_Rect& area);
    /// Paints the background that no opaque picture has covered, once a frame, before anything
    /// else is drawn over it.
    void PaintBackground();
    /// The SDL renderer to draw with, the background painted first.
    SDL_Renderer* SdlToDraw();
    void ApplyClip();
    SDL_FRect ToOutput(const PixelRect& rect) const;

    TextureCache& m_cache;
    std::unique_ptr<RenderSurface> m_surface;
    bool m_softwareKnown = false;
    bool m_software = false;
    std::vector<RenderPass*> m_passes;
    std::vector<const SpriteRenderer*> m_sprites;
    ImageDraw m_spriteDraw;
    Letterbox m_letterbox;
    std::optional<PixelCanvas> m_canvas;
    BakedPictureCache m_baked;
    std::optional<SDL_Rect> m_clip;
    Color m_backgroundColor = Color::Black();
    /// Rows of output px that opaque pictures have covered before the background was painted.
    std::vector<std::uint8_t> m_coveredRows;
    bool m_anyRowCovered = false;
    bool m_backgroundPending = false;
    bool m_directPixels = true;
    std::uint64_t m_framesDrawn = 0;
    bool m_drawingEnabled = true;
    bool m_keepLastFrame = false;
    bool m_inFrame = false;
};

} // namespace eng

#pragma once

#include "engine/core/WorldService.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/Letterbox.h"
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

/// Draws the frame at its end (`OnFrameEnd`): the main camera's background, every running
/// `SpriteRenderer` by sorting order, then the render passes (the UI). The logical 1080 × 1920
/// screen is letterboxed into the surface. Without a surface it draws nothing and costs nothing.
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
    void BeginFrame();
    void DrawBackground(const Camera* camera);
    void DrawSprites(World& world, const Camera& camera);
    void DrawWhole(const ImageDraw& image, const SDL_FRect& destination);
    void DrawSliced(const ImageDraw& image, const SDL_FRect& destination);
    SDL_FRect ToOutput(const PixelRect& rect) const;

    TextureCache& m_cache;
    std::unique_ptr<RenderSurface> m_surface;
    std::vector<RenderPass*> m_passes;
    std::vector<const SpriteRenderer*> m_sprites;
    ImageDraw m_spriteDraw;
    Letterbox m_letterbox;
    std::uint64_t m_framesDrawn = 0;
    bool m_drawingEnabled = true;
    bool m_keepLastFrame = false;
    bool m_inFrame = false;
};

} // namespace eng

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

/// Where a picture's pixels show, row by row: stretches that are fully opaque (copied without
/// blending) and stretches that are partly transparent (blended); fully transparent stretches are
/// left out, so drawing them costs nothing. Worked out once, when the picture is rasterised.
class PixelRuns {
public:
    enum class Kind : std::uint8_t { Opaque, Blended };
    /// One stretch of a row, in the picture's px.
    struct Span {
        std::uint16_t x = 0;
        std::uint16_t length = 0;
        Kind kind = Kind::Blended;
    };

    /// A clear gap this short between two blended stretches is blended with them (it leaves its
    /// pixels as they are), since a stretch of its own costs more than blending a few clear pixels.
    static constexpr int kBridgedGap = 8;
    /// Opaque stretches shorter than this are blended instead (the blend copies opaque pixels),
    /// so that a noisy edge makes one blended stretch rather than many tiny ones.
    static constexpr int kShortestCopy = 8;

    PixelRuns() = default;
    /// The runs of 32-bit ARGB `pixels`, `pitch` pixels apart from row to row. Sides of at most
    /// 65535 px.
    static PixelRuns Of(const std::uint32_t* pixels, int pitch, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return static_cast<int>(m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1); }
    /// The stretches of row `y`, left to right.
    std::span<const Span> Row(int y) const;
    /// Every pixel is opaque: the picture hides whatever it covers.
    bool IsOpaque() const { return m_opaque; }
    /// Bytes held.
    std::size_t MemoryBytes() const;

private:
    /// Adds a stretch to the row that starts at `rowStart` in `spans`, joining the one before when
    /// it touches it or, both blended, stands within `kBridgedGap` of it.
    static void AddSpan(std::vector<Span>& spans, std::uint32_t rowStart, int x, int length, Kind kind);

    std::vector<Span> m_spans;
    std::vector<std::uint32_t> m_rowStarts;
    int m_width = 0;
    bool m_opaque = false;
};

} // namespace eng

#include "engine/render/PixelRuns.h"

#include <algorithm>

namespace eng {

namespace {

bool IsClearPixel(std::uint32_t pixel) {
    return (pixel >> 24) == 0;
}

bool IsOpaquePixel(std::uint32_t pixel) {
    return (pixel >> 24) == 255;
}

/// Where the stretch of pixels like the one at `x` ends: all opaque, or all partly transparent.
int StretchEnd(const std::uint32_t* row, int x, int width) {
    const bool opaque = IsOpaquePixel(row[x]);
    int end = x + 1;
    while (end < width && !IsClearPixel(row[end]) && IsOpaquePixel(row[end]) == opaque) {
        ++end;
    }
    return end;
}

} // namespace

PixelRuns PixelRuns::Of(const std::uint32_t* pixels, int pitch, int width, int height) {
    PixelRuns runs;
    runs.m_width = std::max(0, width);
    runs.m_opaque = width > 0 && height > 0;
    runs.m_rowStarts.reserve(static_cast<std::size_t>(std::max(0, height)) + 1);
    // Gathered in a list kept from picture to picture, then copied once at its size: a new
    // picture (a text of a new score) costs two allocations, not one per doubling of the list.
    thread_local std::vector<Span> gathered;
    gathered.clear();
    for (int y = 0; y < height; ++y) {
        const auto rowStart = static_cast<std::uint32_t>(gathered.size());
        runs.m_rowStarts.push_back(rowStart);
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width;) {
            if (IsClearPixel(row[x])) {
                runs.m_opaque = false;
                ++x;
                continue;
            }
            const int end = StretchEnd(row, x, width);
            const bool copied = IsOpaquePixel(row[x]) && end - x >= kShortestCopy;
            runs.m_opaque = runs.m_opaque && IsOpaquePixel(row[x]);
            AddSpan(gathered, rowStart, x, end - x, copied ? Kind::Opaque : Kind::Blended);
            x = end;
        }
    }
    runs.m_rowStarts.push_back(static_cast<std::uint32_t>(gathered.size()));
    runs.m_spans.assign(gathered.begin(), gathered.end());
    return runs;
}

void PixelRuns::AddSpan(std::vector<Span>& spans, std::uint32_t rowStart, int x, int length, Kind kind) {
    // Never across rows: each row starts anew.
    if (spans.size() > rowStart) {
        Span& last = spans.back();
        const int lastEnd = last.x + last.length;
        const bool joins =
            last.kind == kind && (lastEnd == x || (kind == Kind::Blended && x - lastEnd <= kBridgedGap));
        if (joins) {
            last.length = static_cast<std::uint16_t>(x + length - last.x);
            return;
        }
    }
    spans.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(length), kind});
}

std::span<const PixelRuns::Span> PixelRuns::Row(int y) const {
    if (y < 0 || y >= Height()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(y);
    return std::span<const Span>(m_spans).subspan(m_rowStarts[index],
                                                  m_rowStarts[index + 1] - m_rowStarts[index]);
}

std::size_t PixelRuns::MemoryBytes() const {
    return m_spans.capacity() * sizeof(Span) + m_rowStarts.capacity() * sizeof(std::uint32_t);
}

} // namespace eng

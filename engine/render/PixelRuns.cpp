#include "engine/render/PixelRuns.h"

#include <algorithm>

namespace eng {

namespace {

enum class BlockKind : std::uint8_t { Clear, Opaque, Blended };

BlockKind KindOf(const std::uint32_t* pixels, int count) {
    bool anyClear = false;
    bool anyOpaque = false;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t alpha = pixels[i] >> 24;
        if (alpha == 0) {
            anyClear = true;
        } else if (alpha == 255) {
            anyOpaque = true;
        } else {
            return BlockKind::Blended;
        }
    }
    if (anyClear && anyOpaque) {
        return BlockKind::Blended;
    }
    return anyOpaque ? BlockKind::Opaque : BlockKind::Clear;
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
        for (int x = 0; x < width; x += kBlock) {
            const int count = std::min(kBlock, width - x);
            const BlockKind kind = KindOf(row + x, count);
            runs.m_opaque = runs.m_opaque && kind == BlockKind::Opaque;
            if (kind != BlockKind::Clear) {
                AddSpan(gathered, rowStart, x, count,
                        kind == BlockKind::Opaque ? Kind::Opaque : Kind::Blended);
            }
        }
    }
    runs.m_rowStarts.push_back(static_cast<std::uint32_t>(gathered.size()));
    runs.m_spans.assign(gathered.begin(), gathered.end());
    return runs;
}

void PixelRuns::AddSpan(std::vector<Span>& spans, std::uint32_t rowStart, int x, int length, Kind kind) {
    // Blocks of one kind that touch make one stretch (never across rows: each row starts anew).
    if (spans.size() > rowStart) {
        Span& last = spans.back();
        if (last.kind == kind && last.x + last.length == x) {
            last.length = static_cast<std::uint16_t>(last.length + length);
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

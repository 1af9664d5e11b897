#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/PixelRuns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

/// Copies of pictures made once for the way they are drawn, for a renderer that draws in memory:
/// tinted copies (a tinted sprite or text is then a plain blit instead of a modulated one each
/// frame) and nine-slice panels composed at their final size. Bounded in bytes: the copy drawn
/// longest ago goes first, and copies not drawn for a while go at the end of a frame.
class BakedPictureCache {
public:
    /// What a copy is made from: the picture's id, the tint (ARGB bytes) and, for a panel, its
    /// layout (sizes and slice lines in px); a new size or tint is a new copy.
    struct Key {
        std::uint64_t picture = 0;
        std::uint32_t tint = 0;
        std::array<std::int32_t, 16> layout{};
        bool operator==(const Key&) const = default;
    };

    /// Bytes of pixels held at most (a few full-screen pictures).
    static constexpr std::size_t kDefaultBudgetBytes = 48u << 20;
    /// Frames a copy may go undrawn before it is released.
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit BakedPictureCache(std::size_t budgetBytes = kDefaultBudgetBytes) : m_budget(budgetBytes) {}

    /// The copy made for `key`, marked as drawn this frame; null when there is none.
    const PixelImage* Find(const Key& key);
    /// Keeps `pixels` (`width` × `height`, tightly packed ARGB) as the copy for `key` and works out
    /// their runs; older copies make room. Null when the copy alone exceeds the budget.
    const PixelImage* Store(const Key& key, std::vector<std::uint32_t> pixels, int width, int height,
                            BlendRule rule);
    /// Releases copies not drawn for a while; once a frame.
    void EndFrame();
    void Clear();

    std::size_t Count() const { return m_entries.size(); }
    /// Bytes held: pixels and runs.
    std::size_t MemoryBytes() const { return m_bytes; }

private:
    struct Entry {
        std::vector<std::uint32_t> pixels;
        PixelRuns runs;
        PixelImage image;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    void MakeRoom(std::size_t bytes);

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 0;
};

} // namespace eng

/*
 * Keeps ready-made pictures in a hash map under a byte budget, using a frame counter as the clock
 * for eviction. `Find` and `Store` stamp an entry with the current frame, `MakeRoom` drops the
 * entry with the oldest stamp while space is short, and `EndFrame` advances the counter and drops
 * stale entries. Code that adds or erases an entry has to adjust `m_bytes` with it.
 */
#include "engine/render/BakedPictureCache.h"

#include <algorithm>

namespace eng {

std::size_t BakedPictureCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>()(key.picture) ^ (std::size_t{key.tint} << 1);
    for (const std::int32_t part : key.layout) {
        hash ^= static_cast<std::size_t>(part) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

const PixelImage* BakedPictureCache::Find(const Key& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    found->second.lastUsed = m_frame;
    return &found->second.image;
}

const PixelImage* BakedPictureCache::Store(const Key& key, std::vector<std::uint32_t> pixels, int width,
                                           int height, BlendRule rule) {
    const std::size_t pixelBytes = pixels.size() * sizeof(std::uint32_t);
    if (pixelBytes > m_budget ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    // A replaced entry gives its bytes back first, or `m_bytes` would count them for good.
    if (const auto old = m_entries.find(key); old != m_entries.end()) {
        m_bytes -= old->second.bytes;
        m_entries.erase(old);
    }
    MakeRoom(pixelBytes);
    Entry& entry = m_entries[key];
    entry.pixels = std::move(pixels);
    entry.runs = PixelRuns::Of(entry.pixels.data(), width, width, height);
    // The image points into its own entry. Map nodes stay put when the table rehashes, so the
    // pointers hold until the entry is erased.
    entry.image = {entry.pixels.data(), width, width, height, &entry.runs, rule};
    entry.lastUsed = m_frame;
    entry.bytes = pixelBytes + entry.runs.MemoryBytes();
    m_bytes += entry.bytes;
    return &entry.image;
}

void BakedPictureCache::MakeRoom(std::size_t bytes) {
    while (!m_entries.empty() && m_bytes + bytes > m_budget) {
        const auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
        m_bytes -= oldest->second.bytes;
        m_entries.erase(oldest);
    }
}

void BakedPictureCache::EndFrame() {
    ++m_frame;
    std::erase_if(m_entries, [this](const auto& entry) {
        // A copy last used in frame 10 survives when the counter reaches 130 and goes at 131.
        if (m_frame - entry.second.lastUsed <= kKeepFrames) {
            return false;
        }
        m_bytes -= entry.second.bytes;
        return true;
    });
}

void BakedPictureCache::Clear() {
    m_entries.clear();
    m_bytes = 0;
}

} // namespace eng

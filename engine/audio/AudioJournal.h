#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One play the game asked for, as the journal keeps it.
struct AudioPlay {
    std::string clip;    ///< the clip's name
    float volume = 1.0f; ///< 0…1, before the master volume
    bool loop = false;
};

/// The last plays, oldest first, at most `capacity` of them. A ring whose entries are written in
/// place: once it has filled, journaling a play allocates nothing (the game plays a sound at
/// every landing).
class AudioJournal {
public:
    explicit AudioJournal(std::size_t capacity) : m_capacity(capacity) {}

    void Add(std::string_view clip, float volume, bool loop) {
        if (m_slots.size() < m_capacity) {
            m_slots.push_back({std::string(clip), volume, loop});
            ++m_count;
            return;
        }
        // Full: the oldest play's slot takes the new one.
        AudioPlay& slot = m_slots[m_first];
        slot.clip.assign(clip);
        slot.volume = volume;
        slot.loop = loop;
        m_first = (m_first + 1) % m_capacity;
    }
    void clear() {
        m_first = 0;
        m_count = 0;
        m_slots.clear();
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    /// The `index`-th oldest play kept.
    const AudioPlay& operator[](std::size_t index) const {
        return m_slots[(m_first + index) % m_slots.size()];
    }
    const AudioPlay& back() const { return (*this)[m_count - 1]; }

    class Iterator {
    public:
        Iterator(const AudioJournal& journal, std::size_t index) : m_journal(&journal), m_index(index) {}
        const AudioPlay& operator*() const { return (*m_journal)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const AudioJournal* m_journal;
        std::size_t m_index;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_count}; }

private:
    std::size_t m_capacity;
    std::vector<AudioPlay> m_slots;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

} // namespace eng

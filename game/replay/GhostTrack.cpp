/*
 * Keeps positions as whole hundredths of a world unit and turns them into compact text and back.
 * Encode writes how each step's velocity differs from that of the step before, as one packed byte
 * or a marked pair of variable-length numbers, then wraps the bytes in base64. Decode adds those
 * differences up twice and has to start from the same state, position and velocity zero. Rounding
 * happens once, in Add; the text is made from integers, so decoding gives back exactly the points
 * encoded.
 */
#include "game/replay/GhostTrack.h"

#include "game/replay/Base64.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace Torvik::Aeloria {
namespace {

// 1,000,000 units * 100 = 100,000,000 quanta, which fits the 32-bit fields of a Point.
constexpr std::int64_t kMaxQuanta =
    static_cast<std::int64_t>(GhostTrack::kMaxDistance) * GhostTrack::kQuantaPerUnit;
/// A change of velocity within -7..7 quanta on both axes fits one byte, a nibble each (value + 8,
/// so never 0); the byte 0 announces two variable-length numbers instead.
constexpr std::int64_t kNibbleReach = 7;
constexpr char kWideStep = 0;
/// A variable-length number of 64 bits takes ten bytes at the most.
constexpr int kMaxVarintBytes = 10;
/// The most bytes one step takes: the wide step's mark and two numbers.
constexpr std::size_t kMaxStepBytes = 1 + 2 * kMaxVarintBytes;

// Folds the sign into the lowest bit, so that small changes of either sign stay short as varints:
// 0, -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The lowest bit picks the mask, 0 or all ones: 3 gives 1 ^ -1 = -2.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1u);
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::string& bytes, std::uint64_t value) {
    while (value >= 0x80u) {
        bytes.push_back(static_cast<char>((value & 0x7Fu) | 0x80u));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

// Moves `at` past the bytes it reads, also when it fails. It fails when the bytes run out or the
// tenth still says that more follow; that bound also keeps the shift at 63 or less.
std::optional<std::uint64_t> TakeVarint(std::string_view bytes, std::size_t& at) {
    std::uint64_t value = 0;
    for (int shift = 0, count = 0; count < kMaxVarintBytes && at < bytes.size(); shift += 7, ++count) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
        if ((byte & 0x80u) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

bool InNibble(std::int64_t value) {
    return value >= -kNibbleReach && value <= kNibbleReach;
}

/// Written without `std::abs`, which overflows for the most negative number a varint can hold.
bool Within(std::int64_t value, std::int64_t reach) {
    return value >= -reach && value <= reach;
}

} // namespace

bool GhostTrack::Add(eng::Vec2 position) {
    // A float near 100,000,000 can hold only multiples of 8, so the product is taken and rounded
    // in double.
    const double x = std::round(static_cast<double>(position.x) * kQuantaPerUnit);
    const double y = std::round(static_cast<double>(position.y) * kQuantaPerUnit);
    const auto reach = static_cast<double>(kMaxQuanta);
    // Written so that NaN fails too.
    if (m_points.size() >= kMaxSteps || !(std::abs(x) <= reach && std::abs(y) <= reach)) {
        return false;
    }
    m_points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    return true;
}

eng::Vec2 GhostTrack::At(std::size_t step) const {
    assert(step < m_points.size() && "a track is read within its steps");
    if (m_points.empty()) {
        return {};
    }
    // Where asserts are compiled out, a step past the end reads the last position.
    const Point& point = m_points[std::min(step, m_points.size() - 1)];
    return {static_cast<float>(point.x) / kQuantaPerUnit, static_cast<float>(point.y) / kQuantaPerUnit};
}

float GhostTrack::Highest() const {
    const auto highest =
        std::max_element(m_points.begin(), m_points.end(), [](Point a, Point b) { return a.y < b.y; });
    return highest == m_points.end() ? 0.0f : static_cast<float>(highest->y) / kQuantaPerUnit;
}

std::string GhostTrack::Encode() const {
    std::string bytes;
    bytes.reserve(m_points.size() + m_points.size() / 8);
    Point previous;
    std::int64_t velocityX = 0;
    std::int64_t velocityY = 0;
    for (const Point& point : m_points) {
        const std::int64_t stepX = std::int64_t{point.x} - previous.x;
        const std::int64_t stepY = std::int64_t{point.y} - previous.y;
        const std::int64_t changeX = stepX - velocityX;
        const std::int64_t changeY = stepY - velocityY;
        if (InNibble(changeX) && InNibble(changeY)) {
            // Each half is 1 to 15 here. A step of (3, -2) followed by one of (3, -4) changes by
            // (0, -2), giving (8 << 4) | 6 = 0x86.
            bytes.push_back(static_cast<char>(((changeX + 8) << 4) | (changeY + 8)));
        } else {
            bytes.push_back(kWideStep);
            PutVarint(bytes, ZigZag(changeX));
            PutVarint(bytes, ZigZag(changeY));
        }
        velocityX = stepX;
        velocityY = stepY;
        previous = point;
    }
    return Base64::Encode(bytes);
}

eng::Result<GhostTrack> GhostTrack::Decode(std::string_view text, std::size_t steps) {
    if (steps > kMaxSteps) {
        return eng::Error("it holds more steps than a track may");
    }
    // Refused before decoding: no track of this many steps needs more text.
    if (text.size() / 4 > (steps * kMaxStepBytes + 2) / 3) {
        return eng::Error("its track is longer than " + std::to_string(steps) + " steps can be");
    }
    const std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        return eng::Error("its track is not base64 text");
    }
    GhostTrack track;
    // Each step takes a byte at least, whatever number of steps the file claims.
    track.m_points.reserve(std::min(steps, bytes->size()));
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t velocityX = 0;
    std::int64_t velocityY = 0;
    std::size_t at = 0;
    while (track.m_points.size() < steps && at < bytes->size()) {
        const auto lead = static_cast<unsigned char>((*bytes)[at++]);
        std::int64_t changeX = std::int64_t{lead >> 4} - 8;
        std::int64_t changeY = std::int64_t{lead & 0x0F} - 8;
        if (lead == kWideStep) {
            const std::optional<std::uint64_t> wideX = TakeVarint(*bytes, at);
            // Read only after a good x, so testing `wideY` alone covers both numbers.
            const std::optional<std::uint64_t> wideY = wideX ? TakeVarint(*bytes, at) : std::nullopt;
            if (!wideY) {
                return eng::Error("its track ends inside a step");
            }
            changeX = UnZigZag(*wideX);
            changeY = UnZigZag(*wideY);
        } else if ((lead >> 4) == 0) {
            return eng::Error("its track holds a byte no step starts with");
        }
        // Checked before adding, so that no sum can overflow.
        if (!Within(changeX, 4 * kMaxQuanta) || !Within(changeY, 4 * kMaxQuanta)) {
            // A step between two points in reach spans at most 2 * kMaxQuanta on an axis, so two
            // steps differ by at most 4 * kMaxQuanta.
            return eng::Error("its track leads out of reach");
        }
        // Undoes both differences: the change gives the velocity, then the velocity gives the
        // position. The order matters, as the new velocity is the one that led to this step's
        // point.
        velocityX += changeX;
        velocityY += changeY;
        x += velocityX;
        y += velocityY;
        if (!Within(x, kMaxQuanta) || !Within(y, kMaxQuanta)) {
            return eng::Error("its track leads out of reach");
        }
        track.m_points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    // The loop stops at whichever comes first, the promised steps or the last byte; either one
    // left over is a fault.
    if (track.m_points.size() != steps || at != bytes->size()) {
        return eng::Error("its track holds " + std::string(at < bytes->size() ? "more" : "fewer") + " than " +
                          std::to_string(steps) + " steps");
    }
    return track;
}

} // namespace Torvik::Aeloria

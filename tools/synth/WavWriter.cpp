/*
 * Builds a complete mono WAV file in memory: a 44-byte header, then the samples as 16-bit
 * integers. The fields go through a small writer that appends numbers low byte first, so the order
 * of the calls is the file layout.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; it must match what
// EncodeWav writes.
constexpr std::uint32_t kHeaderBytes = 44;

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    void Tag(std::string_view fourLetters) {
        m_bytes.insert(m_bytes.end(), fourLetters.begin(), fourLetters.end());
    }

    void U16(std::uint16_t value) {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }

private:
    std::vector<std::uint8_t>& m_bytes;
};

std::int16_t ToPcm16(float sample) {
    const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    // Scaling by 32767 keeps +1 within 16 bits; -1 becomes -32767, so both sides are symmetric.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const Signal& samples) {
    const std::uint32_t blockAlign = kChannels * kBitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + dataBytes);
    LittleEndianWriter writer(bytes);
    writer.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples give 44 - 8 + 200 = 236.
    writer.U32(kHeaderBytes - 8 + dataBytes);
    writer.Tag("WAVE");
    writer.Tag("fmt ");
    writer.U32(16);
    writer.U16(1); // integer PCM
    writer.U16(kChannels);
    writer.U32(kSampleRate);
    writer.U32(kSampleRate * blockAlign);
    writer.U16(static_cast<std::uint16_t>(blockAlign));
    writer.U16(kBitsPerSample);
    writer.Tag("data");
    writer.U32(dataBytes);
    for (const float sample : samples) {
        // The cast keeps the two's complement bits, so -1 is written as FF FF.
        writer.U16(static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return bytes;
}

} // namespace synth

/*
 * Converts numbers through the C library's printf and strtod families, with checks around them.
 * Writing tries rising precision until the text reads back equal; reading first puts the text
 * through a strict grammar test, because strtod alone would accept leading spaces, hexadecimal,
 * infinities and trailing characters.
 */
#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "-" and "."
    // fail.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == text.size();
}

} // namespace

std::string NumberText::Shortest(float value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0.0f ? "-inf" : "inf");
    }
    // A float needs at most 9 significant digits to read back unchanged.
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    // "%g" writes 100 as "1e+02"; whole numbers of up to 17 digits read better written out.
    const char* exponent = std::strchr(text, 'e');
    // For 100 the loop stops at "1e+02", so power is 2 and three digits give "100". Without an
    // exponent, or with a negative one, the text stays as it is.
    if (const int power = exponent ? std::atoi(exponent + 1) : -1; power >= 0 && power < 17) {
        std::snprintf(text, sizeof(text), "%.*g", power + 1, static_cast<double>(value));
    }
    return text;
}

std::string NumberText::General(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*g", digits, value);
    return text;
}

bool NumberText::Parse(std::string_view text, double& value) {
    if (!IsDecimal(text)) {
        return false;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    errno = 0;
    const double read = std::strtod(copy.c_str(), nullptr);
    // Underflow may set ERANGE too; testing for infinity refuses "1e999" but accepts a tiny
    // number.
    if (errno == ERANGE && std::isinf(read)) {
        return false;
    }
    value = read;
    return true;
}

// Range is judged as a float: "1e39" fails here but passes as a double.
bool NumberText::Parse(std::string_view text, float& value) {
    if (!IsDecimal(text)) {
        return false;
    }
    const std::string copy(text);
    errno = 0;
    const float read = std::strtof(copy.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(read)) {
        return false;
    }
    value = read;
    return true;
}

} // namespace eng

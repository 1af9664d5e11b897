#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Numbers to text and back, the same on every platform and in every locale. The browser's
/// standard library has no floating-point `std::to_chars` or `std::from_chars`, so these stand in
/// for them in both builds.
class NumberText {
public:
    /// The shortest decimal that reads back as the same float (0.3f gives "0.3"); "inf", "-inf"
    /// or "nan" for those.
    static std::string Shortest(float value);
    /// `value` with at most `digits` significant digits, as printf's "%.*g" writes it.
    static std::string General(double value, int digits);
    /// Reads `text` as a decimal number, all of it: an optional '-', digits with an optional '.',
    /// an optional exponent. False (and `value` unchanged) for anything else, including spaces,
    /// a leading '+', hexadecimal, "inf" and "nan", and numbers too large for the type.
    static bool Parse(std::string_view text, double& value);
    static bool Parse(std::string_view text, float& value);
};

} // namespace eng

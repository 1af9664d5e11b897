#pragma once

#include <string>
#include <string_view>

namespace eng {

/// What every reader of outside text checks before it reads a line of it. A NUL byte would end
/// the text early for the JSON parser (which takes it for the end of its input) and for anything
/// that hands the text on as a C string, so the rest of the file would be ignored without a word;
/// bytes that are not UTF-8 would be copied into messages and traces that must be UTF-8.
class TextCheck {
public:
    /// "" for UTF-8 text without a NUL byte; else its first fault with the fault's byte offset
    /// from 0, such as "a NUL byte at byte offset 12". Overlong forms, UTF-16 surrogates and code
    /// points beyond U+10FFFF are not UTF-8 (as the JSON parser has it).
    [[nodiscard]] static std::string Fault(std::string_view text);
};

} // namespace eng

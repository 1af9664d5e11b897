#include "engine/render/SvgSize.h"

#include "engine/core/NumberText.h"

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

namespace eng {
namespace {

/// The root element sits at the top of the file; this much holds it in any picture we make.
constexpr std::size_t kHeadBytes = 4096;

/// The value of `name="…"` inside `element`, as a plain number (a trailing "px" allowed).
std::optional<float> NumberAttribute(std::string_view element, std::string_view name) {
    for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
        // A whole attribute name: not the end of another one (such as "stroke-width").
        const char before = at > 0 ? element[at - 1] : ' ';
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') {
            continue;
        }
        std::string_view rest = element.substr(at + name.size());
        if (!rest.starts_with("=\"")) {
            continue;
        }
        rest.remove_prefix(2);
        const std::size_t close = rest.find('"');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view text = rest.substr(0, close);
        if (text.ends_with("px")) {
            text.remove_suffix(2);
        }
        float value = 0.0f;
        if (!NumberText::Parse(text, value) || !(value > 0.0f)) {
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<Vec2> SvgSize(const std::filesystem::path& file) {
    // Only a plain file: opening a pipe or a device named as a picture could block.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    stream.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(stream.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view element = std::string_view(head).substr(open, close - open);
    const std::optional<float> width = NumberAttribute(element, "width");
    const std::optional<float> height = NumberAttribute(element, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    // The rasteriser rounds a fraction of a pixel up to a whole one.
    return Vec2{std::ceil(*width), std::ceil(*height)};
}

} // namespace eng

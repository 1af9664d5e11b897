#pragma once

#include "engine/core/NumberText.h"
#include "engine/core/Result.h"
#include "engine/core/TextCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

/// JSON that keeps the order in which keys were written, for documents whose order is fixed.
using Json = nlohmann::ordered_json;

/// How deep objects and lists may nest in any document the game reads. Ours need a handful of
/// levels; the bound keeps code that walks a value recursively (printing it in a message, for
/// one) from running out of stack on a hostile file.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text`, or says why it is not JSON: the parser's reason. Values nested deeper than
/// `kMaxJsonDepth` are refused while parsing, before anything walks them; so is text with a NUL byte
/// (the parser would stop there and ignore the rest) or bytes that are not UTF-8, with the byte
/// offset of the fault. Never throws.
[[nodiscard]] inline Result<Json> ParseJson(std::string_view text) {
    if (std::string fault = TextCheck::Fault(text); !fault.empty()) {
        return Error(fault);
    }
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) {
            tooDeep = true;
        }
        // Once too deep, everything is dropped, so no deep value is ever built.
        return !tooDeep;
    };
    const auto tooDeepError = [] {
        std::string message = "values are nested more than ";
        message.append(std::to_string(kMaxJsonDepth)).append(" levels deep");
        return Error(message);
    };
    try {
        Json parsed = Json::parse(text, limitDepth);
        if (tooDeep) {
            return tooDeepError();
        }
        return parsed;
    } catch (const Json::exception& e) {
        return tooDeep ? tooDeepError() : Error(e.what());
    }
}

/// A float as the JSON number a person would write: the shortest decimal that reads back as the
/// same float (0.3f becomes 0.3, not 0.30000001192092896).
inline Json ShortestFloat(float value) {
    return Json(std::strtod(NumberText::Shortest(value).c_str(), nullptr));
}

struct FieldProbe {
    template <class V> void operator()(const char*, V&) {}
};

/// Types that list their members once for the serializer:
///     template <class Visitor> void VisitFields(Visitor& v) { v("coins", coins); v("levels", levels); }
template <class T>
concept FieldVisitable = requires(T& t, FieldProbe& probe) {
    t.VisitFields(probe);
};

/// Writes an object's listed members as one JSON object, in the listed order, and reads a
/// document back by overwriting only the members it holds. Supported members: bool, integers,
/// enumerations (as their number), float, double, std::string, std::vector of those, and nested
/// visitable types.
class JsonSerializer {
public:
    template <FieldVisitable T> static Json ToJson(const T& object) {
        Json out = Json::object();
        Writer writer{out};
        const_cast<T&>(object).VisitFields(writer);
        return out;
    }
    /// Compact text: no spaces, no line breaks; the same bytes as `ToJson(object).dump()`, written
    /// straight into one string without building the JSON tree first (saves run often).
    template <FieldVisitable T> static std::string ToText(const T& object) {
        std::string text;
        ToText(object, text);
        return text;
    }
    /// The same into `text` (emptied first), whose room a caller that saves often keeps.
    template <FieldVisitable T> static void ToText(const T& object, std::string& text) {
        text.clear();
        text.reserve(1024);
        AppendObject(text, object);
    }

    /// Overwrites the members that `document` holds and ignores keys it does not know. Refused
    /// with the first member of the wrong type (members after it are still read). Callers that
    /// must not keep a half-read object read into a copy.
    template <FieldVisitable T> [[nodiscard]] static Check FromJson(const Json& document, T& object) {
        if (!document.is_object()) {
            return Error("the document is not a JSON object");
        }
        Reader reader{document, {}, ""};
        object.VisitFields(reader);
        if (!reader.error.empty()) {
            return Error(reader.error);
        }
        return {};
    }

    template <class V> static Json ValueToJson(const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            return Json(value);
        } else if constexpr (std::is_same_v<V, float>) {
            return ShortestFloat(value);
        } else if constexpr (std::is_enum_v<V>) {
            return Json(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
            return Json(value);
        } else if constexpr (FieldVisitable<V>) {
            return ToJson(value);
        } else {
            Json array = Json::array();
            for (const auto& item : value) {
                array.push_back(ValueToJson(item));
            }
            return array;
        }
    }

    /// Reads `json` into `value`; false when the JSON type does not fit.
    template <class V>
    static bool ValueFromJson(const Json& json, V& value, std::string& error, const std::string& path) {
        if constexpr (std::is_same_v<V, bool>) {
            return Assign(json.is_boolean(), json, value, error, path, "true or false");
        } else if constexpr (std::is_floating_point_v<V>) {
            return Assign(json.is_number(), json, value, error, path, "a number");
        } else if constexpr (std::is_enum_v<V>) {
            std::underlying_type_t<V> raw{};
            if (!ValueFromJson(json, raw, error, path)) {
                return false;
            }
            value = static_cast<V>(raw);
            return true;
        } else if constexpr (std::is_integral_v<V>) {
            const bool fits =
                json.is_number_integer() &&
                (json.is_number_unsigned() ? json.get<std::uint64_t>() <= std::numeric_limits<V>::max()
                                           : json.get<std::int64_t>() >= std::numeric_limits<V>::min() &&
                                                 json.get<std::int64_t>() <= std::numeric_limits<V>::max());
            return Assign(fits, json, value, error, path, "a whole number in range");
        } else if constexpr (std::is_same_v<V, std::string>) {
            return Assign(json.is_string(), json, value, error, path, "a string");
        } else if constexpr (FieldVisitable<V>) {
            if (!json.is_object()) {
                return Fail(error, path, "an object");
            }
            Reader reader{json, {}, path + "."};
            value.VisitFields(reader);
            if (!reader.error.empty() && error.empty()) {
                error = reader.error;
            }
            return reader.error.empty();
        } else {
            if (!json.is_array()) {
                return Fail(error, path, "a list");
            }
            V items;
            bool ok = true;
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename V::value_type item{};
                ok = ValueFromJson(json[i], item, error, path + "[" + std::to_string(i) + "]") && ok;
                items.push_back(std::move(item));
            }
            if (ok) {
                value = std::move(items);
            }
            return ok;
        }
    }

private:
    struct TextWriter {
        std::string& out;
        bool first = true;
        template <class V> void operator()(const char* name, const V& value) {
            // `,"name":` and a plain value go in as one piece: a save writes hundreds of fields.
            char piece[96];
            std::size_t length = 0;
            if (!first) {
                piece[length++] = ',';
            }
            first = false;
            const std::size_t nameLength = std::char_traits<char>::length(name);
            if (nameLength > 48) {
                out.append(piece, length).append(1, '"').append(name, nameLength).append("\":");
                AppendValue(out, value);
                return;
            }
            // Member names are identifiers in the code: nothing in them needs escaping.
            piece[length++] = '"';
            std::char_traits<char>::copy(piece + length, name, nameLength);
            length += nameLength;
            piece[length++] = '"';
            piece[length++] = ':';
            if constexpr (std::is_same_v<V, bool> || std::is_integral_v<V> || std::is_enum_v<V>) {
                length = AppendScalar(piece, length, value);
                out.append(piece, length);
            } else {
                out.append(piece, length);
                AppendValue(out, value);
            }
        }
    };
    /// Writes a bool, an integer or an enumeration's number at `piece + length` (room for 24
    /// characters); returns the new length.
    template <class V> static std::size_t AppendScalar(char* piece, std::size_t length, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            const char* word = value ? "true" : "false";
            const std::size_t wordLength = value ? 4 : 5;
            std::char_traits<char>::copy(piece + length, word, wordLength);
            return length + wordLength;
        } else if constexpr (std::is_enum_v<V>) {
            return AppendScalar(piece, length, static_cast<std::underlying_type_t<V>>(value));
        } else {
            const auto result = std::to_chars(piece + length, piece + length + 24, value);
            return static_cast<std::size_t>(result.ptr - piece);
        }
    }
    template <class T> static void AppendObject(std::string& out, const T& object) {
        out += '{';
        TextWriter writer{out};
        const_cast<T&>(object).VisitFields(writer);
        out += '}';
    }
    template <class V> static void AppendValue(std::string& out, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<V>) {
            AppendValue(out, static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_integral_v<V>) {
            char digits[24];
            const auto result = std::to_chars(digits, digits + sizeof(digits), value);
            out.append(digits, result.ptr);
        } else if constexpr (std::is_same_v<V, std::string>) {
            AppendString(out, value);
        } else if constexpr (std::is_floating_point_v<V>) {
            AppendNumber(out, ValueToJson(value).template get<double>());
        } else if constexpr (FieldVisitable<V>) {
            AppendObject(out, value);
        } else {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendValue(out, item);
            }
            out += ']';
        }
    }

    /// A number in the JSON library's own spelling (its shortest round trip, "null" for what is
    /// not finite), written without the library's output stream, which allocates.
    static void AppendNumber(std::string& out, double value) {
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
        char digits[64];
        const char* end = nlohmann::detail::to_chars(digits, digits + sizeof(digits), value);
        out.append(digits, static_cast<std::size_t>(end - digits));
    }

    static void AppendString(std::string& out, const std::string& value) {
        // Plain text (the usual case: keys and moments) needs no escaping; anything else gets the
        // JSON library's own escaping.
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
            return c >= 0x20 && c != '"' && c != '\\' && static_cast<unsigned char>(c) < 0x80;
        });
        if (!plain) {
            out += Json(value).dump();
            return;
        }
        out += '"';
        out += value;
        out += '"';
    }

    struct Writer {
        Json& out;
        template <class V> void operator()(const char* name, const V& value) {
            out[name] = ValueToJson(value);
        }
    };
    struct Reader {
        const Json& in;
        std::string error;
        std::string prefix;
        template <class V> void operator()(const char* name, V& value) {
            const auto found = in.find(name);
            if (found != in.end()) {
                ValueFromJson(*found, value, error, prefix + name);
            }
        }
    };

    template <class V>
    static bool Assign(bool fits, const Json& json, V& value, std::string& error, const std::string& path,
                       const char* expected) {
        if (!fits) {
            return Fail(error, path, expected);
        }
        value = json.get<V>();
        return true;
    }
    static bool Fail(std::string& error, const std::string& path, const char* expected) {
        if (error.empty()) {
            error = "\"" + path + "\" should be " + expected;
        }
        return false;
    }
};

} // namespace eng

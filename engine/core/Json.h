#pragma once

#include "engine/core/NumberText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

/// JSON that keeps the order in which keys were written, for documents whose order is fixed.
using Json = nlohmann::ordered_json;

/// Parses `text`; on failure returns a discarded value and sets `error` to the parser's reason.
inline Json ParseJson(const std::string& text, std::string& error) {
    try {
        error.clear();
        return Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return Json(Json::value_t::discarded);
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
    /// Compact text: no spaces, no line breaks.
    template <FieldVisitable T> static std::string ToText(const T& object) { return ToJson(object).dump(); }

    /// Overwrites the members that `document` holds and ignores keys it does not know.
    /// Returns an empty string, or the first member of the wrong type (members after it are still
    /// read). Callers that must not keep a half-read object read into a copy.
    template <FieldVisitable T> static std::string FromJson(const Json& document, T& object) {
        if (!document.is_object()) {
            return "the document is not a JSON object";
        }
        Reader reader{document, {}, ""};
        object.VisitFields(reader);
        return reader.error;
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

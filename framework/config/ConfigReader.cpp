/*
 * Reads a content file into JSON and takes typed members out of one object in it. The typed
 * readers all look their key up through `Find`, which answers null once an error is held, so each
 * later read falls through to its neutral value without looking at the object. `FailKey` words
 * what a member should have been, and `Fail` puts the place in front.
 */
#include "framework/config/ConfigReader.h"

#include "engine/system/FileReader.h"

#include <cstdint>

namespace Torvik {
namespace {

std::string Quoted(const char* key) {
    std::string text = "\"";
    text.append(key).append("\"");
    return text;
}

// Static, so the reference `Array` hands out on failure stays valid after the call.
const eng::Json& EmptyArray() {
    static const eng::Json empty = eng::Json::array();
    return empty;
}

} // namespace

eng::Result<eng::Json> ConfigReader::ReadFile(const std::filesystem::path& path,
                                              const std::string& shownName) {
    const eng::Result<std::string> text = eng::FileReader::ReadText(path, shownName);
    if (!text) {
        return text.TakeError();
    }
    eng::Result<eng::Json> document = eng::ParseJson(*text);
    if (!document) {
        return eng::Error(shownName, "not valid JSON (" + document.Message() + ")");
    }
    return document;
}

// Only a reference to `object` is kept, so the JSON must outlive this reader.
ConfigReader::ConfigReader(const eng::Json& object, std::string where)
    : m_object(object), m_where(std::move(where)) {
    if (!m_object.is_object()) {
        Fail("should be a JSON object");
    }
}

int ConfigReader::Int(const char* key, int min, int max) {
    const eng::Json* value = Find(key, true);
    if (!value) {
        return min;
    }
    std::int64_t number = 0;
    // A number written as 5.0 is stored as floating point and refused, although it is whole.
    bool fits = value->is_number_integer();
    // Compared unsigned first, because a value beyond the signed 64-bit range would wrap in the
    // read below: 18446744073709551615 would become -1 and pass in a range from -5 to 5.
    if (fits && value->is_number_unsigned()) {
        fits = value->get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    }
    if (fits) {
        number = value->get<std::int64_t>();
        fits = number >= min && number <= max;
    }
    if (!fits) {
        FailKey(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return min;
    }
    return static_cast<int>(number);
}

bool ConfigReader::Bool(const char* key) {
    const eng::Json* value = Find(key, true);
    if (value && !value->is_boolean()) {
        FailKey(key, "true or false");
        return false;
    }
    return value && value->get<bool>();
}

std::string ConfigReader::String(const char* key) {
    const eng::Json* value = Find(key, true);
    if (value && (!value->is_string() || value->get<std::string>().empty())) {
        FailKey(key, "a non-empty string");
        return {};
    }
    return value ? value->get<std::string>() : std::string{};
}

// Unlike `String`, this accepts an empty string, so a file can clear a default.
void ConfigReader::OptionalString(const char* key, std::string& value) {
    const eng::Json* found = Find(key, false);
    if (!found) {
        return;
    }
    if (!found->is_string()) {
        FailKey(key, "a string");
        return;
    }
    value = found->get<std::string>();
}

void ConfigReader::OptionalBool(const char* key, bool& value) {
    const eng::Json* found = Find(key, false);
    if (!found) {
        return;
    }
    if (!found->is_boolean()) {
        FailKey(key, "true or false");
        return;
    }
    value = found->get<bool>();
}

const eng::Json& ConfigReader::Array(const char* key) {
    const eng::Json* value = Find(key, true);
    if (value && !value->is_array()) {
        FailKey(key, "a list");
        return EmptyArray();
    }
    return value ? *value : EmptyArray();
}

const eng::Json* ConfigReader::OptionalObject(const char* key) {
    const eng::Json* value = Find(key, false);
    if (value && !value->is_object()) {
        FailKey(key, "an object");
        return nullptr;
    }
    return value;
}

void ConfigReader::Fail(const std::string& reason) {
    if (m_error.empty()) {
        m_error = m_where + ": " + reason;
    }
}

// The text is copied as it stands, since the part's own `Fail` has already put its place in front.
void ConfigReader::TakeErrorFrom(const ConfigReader& part) {
    if (m_error.empty()) {
        m_error = part.m_error;
    }
}

// A key that holds JSON null counts as found; the caller's type check then refuses it.
const eng::Json* ConfigReader::Find(const char* key, bool required) {
    if (!Ok()) {
        return nullptr;
    }
    const auto found = m_object.find(key);
    if (found == m_object.end()) {
        if (required) {
            Fail(Quoted(key) + " is missing");
        }
        return nullptr;
    }
    return &*found;
}

void ConfigReader::FailKey(const char* key, const std::string& expected) {
    Fail(Quoted(key) + " should be " + expected);
}

} // namespace Torvik

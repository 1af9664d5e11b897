/*
 * Loads a JSON document and hands out its fields after checking presence, type and range. Open
 * comes first and fills the root; callers then pass that root, or values inside it, to the typed
 * readers, which share one lookup, Member. Faults from all of them end in a single stored message.
 * Once it is set, Member finds nothing more, so later typed reads fail without replacing it.
 */
#include "framework/pooling/AssetReader.h"

#include "engine/core/NumberText.h"
#include "engine/system/FileReader.h"

#include <charconv>
#include <limits>

namespace Torvik::Cistern {
namespace {

std::string ShortText(float value) {
    return eng::NumberText::Shortest(value);
}

} // namespace

AssetReader::AssetReader(std::filesystem::path path, std::string shownName)
    : m_path(std::move(path)), m_shownName(std::move(shownName)) {}

bool AssetReader::Open() {
    const eng::Result<std::string> text = eng::FileReader::ReadText(m_path, m_shownName);
    if (!text) {
        if (m_error.empty()) {
            m_error = text.Message();
        }
        // This message is stored as it came, not wrapped by Fail, since ReadText was already given
        // the shown name.
        return false;
    }
    eng::Result<eng::Json> parsed = eng::ParseJson(*text);
    if (!parsed) {
        return Fail("", "invalid JSON (" + parsed.Message() + ")");
    }
    if (!parsed->is_object()) {
        return Fail("", "the document should be a JSON object");
    }
    // The root is replaced only after every check has passed, so a failed load leaves the previous
    // one in place.
    m_root = std::move(parsed).Value();
    return true;
}

// The constant false lets a reader record a fault and leave in one return statement.
bool AssetReader::Fail(const std::string& entry, const std::string& reason) {
    if (m_error.empty()) {
        m_error = eng::Error(m_shownName, entry, reason).Message();
    }
    return false;
}

// A key holding JSON null counts as found; the type check in the calling reader then refuses it.
const eng::Json* AssetReader::Member(const eng::Json& object, const std::string& at, const char* key) {
    if (!Ok()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(Entry(at, key), "missing");
        return nullptr;
    }
    return &*found;
}

bool AssetReader::ReadString(const eng::Json& object, const std::string& at, const char* key,
                             std::string& out) {
    const eng::Json* value = Member(object, at, key);
    if (!value) {
        return false;
    }
    if (!value->is_string()) {
        return Fail(Entry(at, key), "should be a string");
    }
    out = value->get<std::string>();
    return true;
}

// An empty string has already been written to `out` when it is refused; the other typed readers
// leave `out` untouched on failure.
bool AssetReader::ReadId(const eng::Json& object, const std::string& at, const char* key, std::string& out) {
    if (!ReadString(object, at, key, out)) {
        return false;
    }
    return !out.empty() || Fail(Entry(at, key), "should not be empty");
}

bool AssetReader::ReadBool(const eng::Json& object, const std::string& at, const char* key, bool& out) {
    const eng::Json* value = Member(object, at, key);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        return Fail(Entry(at, key), "should be true or false");
    }
    out = value->get<bool>();
    return true;
}

bool AssetReader::ReadInt(const eng::Json& object, const std::string& at, const char* key, int& out, int min,
                          int max) {
    const eng::Json* value = Member(object, at, key);
    if (!value) {
        return false;
    }
    // The test is on how the number was parsed, so 3.0 is refused although its value is whole.
    if (!value->is_number_integer()) {
        return Fail(Entry(at, key), "should be a whole number");
    }
    // A whole number written without a sign reads as unsigned; it must still reach `min`.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                static_cast<std::int64_t>(value->get<std::uint64_t>()) >= min
                          : value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max;
    if (!fits) {
        return Fail(Entry(at, key),
                    value->dump() + " is outside its range " + std::to_string(min) + " to " +
                        (max == std::numeric_limits<int>::max() ? "any" : std::to_string(max)));
    }
    // The limits were tested on the 64-bit value because this conversion narrows: with a range of
    // 0 to 100, 3000000000 is turned away before it could wrap.
    out = value->get<int>();
    return true;
}

bool AssetReader::ReadFloat(const eng::Json& object, const std::string& at, const char* key, float& out,
                            float min, float max) {
    const eng::Json* value = Member(object, at, key);
    if (!value) {
        return false;
    }
    if (!value->is_number()) {
        return Fail(Entry(at, key), "should be a number");
    }
    const double number = value->get<double>();
    // Compared as double, before rounding to float: with a maximum of 1, 1.00000001 is refused
    // although it would round to 1. The negated form also refuses NaN, for which both comparisons
    // are false.
    if (!(number >= min && number <= max)) {
        return Fail(Entry(at, key),
                    value->dump() + " is outside its range " + ShortText(min) + " to " + ShortText(max));
    }
    out = static_cast<float>(number);
    return true;
}

bool AssetReader::ReadArray(const eng::Json& object, const std::string& at, const char* key,
                            const eng::Json*& out) {
    const eng::Json* value = Member(object, at, key);
    if (!value) {
        return false;
    }
    if (!value->is_array()) {
        return Fail(Entry(at, key), "should be a list");
    }
    // Points into the caller's document without copying, so it is valid only while that document
    // lives unchanged.
    out = value;
    return true;
}

bool AssetReader::RequireObject(const eng::Json& value, const std::string& entry) {
    return value.is_object() || Fail(entry, "should be an object");
}

// Paths grow by nesting: Element("items", 2) gives "items[2]", and Entry with that and "spawnRate"
// gives "items[2].spawnRate".
std::string AssetReader::Entry(const std::string& at, const char* key) {
    return at.empty() ? std::string(key) : at + "." + key;
}

std::string AssetReader::Element(const std::string& at, std::size_t index) {
    return at + "[" + std::to_string(index) + "]";
}

} // namespace Torvik::Cistern

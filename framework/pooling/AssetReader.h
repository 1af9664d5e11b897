#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Torvik::Cistern {

/// Reads one authored data file (a JSON document) and checks its fields as it goes. The first
/// fault is kept as one message naming the file, the entry and the reason:
///     config/items.json: items[2].spawnRate: 1.5 is outside its range 0 to 1
/// Entries are written as paths from the document's root: "platforms[1].rate". Readers return
/// false once a fault is recorded; a caller stops at the first false and uses nothing it read.
class AssetReader {
public:
    /// `path` is read; `shownName` names the file in messages (the path inside the content folder).
    AssetReader(std::filesystem::path path, std::string shownName);

    /// Reads and parses the file; false when it is missing, unreadable, not JSON or not an object.
    bool Open();
    /// The parsed document; an empty object until `Open` succeeds.
    const eng::Json& Root() const { return m_root; }
    const std::string& ShownName() const { return m_shownName; }

    [[nodiscard]] bool Ok() const { return m_error.empty(); }
    /// The first fault, or empty.
    [[nodiscard]] const std::string& Error() const { return m_error; }
    /// The first fault as a loader hands it on, or none.
    [[nodiscard]] eng::Check Outcome() const { return Ok() ? eng::Check() : eng::Error(m_error); }
    /// Records a fault at `entry` (empty: the file as a whole) unless one is recorded; returns false.
    bool Fail(const std::string& entry, const std::string& reason);

    /// Readers of member `key` of `object`, which sits at entry `at` ("" for the root).
    bool ReadString(const eng::Json& object, const std::string& at, const char* key, std::string& out);
    /// A string that must not be empty (keys and ids).
    bool ReadId(const eng::Json& object, const std::string& at, const char* key, std::string& out);
    bool ReadBool(const eng::Json& object, const std::string& at, const char* key, bool& out);
    bool ReadInt(const eng::Json& object, const std::string& at, const char* key, int& out, int min, int max);
    bool ReadFloat(const eng::Json& object, const std::string& at, const char* key, float& out, float min,
                   float max);
    /// A list member; `out` points at it afterwards.
    bool ReadArray(const eng::Json& object, const std::string& at, const char* key, const eng::Json*& out);
    /// An object member, or a list element that must be an object.
    bool RequireObject(const eng::Json& value, const std::string& entry);

    /// "at.key", or "key" at the root.
    static std::string Entry(const std::string& at, const char* key);
    /// "at[index]".
    static std::string Element(const std::string& at, std::size_t index);

private:
    const eng::Json* Member(const eng::Json& object, const std::string& at, const char* key);

    std::filesystem::path m_path;
    std::string m_shownName;
    eng::Json m_root = eng::Json::object();
    std::string m_error;
};

} // namespace Torvik::Cistern

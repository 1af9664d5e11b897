#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace Torvik {

/// Reads the members of one JSON object of a content file and keeps the first problem as one
/// line naming the file, the entry and the reason:
///     config/quests.json: quest 3: "bonus" should be a whole number from 0 to 1000000
/// After a problem every read returns a neutral value, so a loader reads on and checks `Ok` once.
class ConfigReader {
public:
    /// The parsed file, or refused with "<shownName>: <reason>".
    [[nodiscard]] static eng::Result<eng::Json> ReadFile(const std::filesystem::path& path,
                                                         const std::string& shownName);

    /// Reads `object`; `where` names it in messages ("config/quests.json: quest 3"). A value
    /// that is not an object is a problem at once.
    ConfigReader(const eng::Json& object, std::string where);

    /// A required whole number in [min, max].
    int Int(const char* key, int min, int max);
    /// A required true or false.
    bool Bool(const char* key);
    /// A required, non-empty string.
    std::string String(const char* key);
    /// Overwrites `value` with the string under `key` when there is one; an absent key keeps it.
    void OptionalString(const char* key, std::string& value);
    /// Overwrites `value` with the flag under `key` when there is one; an absent key keeps it.
    void OptionalBool(const char* key, bool& value);
    /// The required array under `key`, or an empty array.
    const eng::Json& Array(const char* key);
    /// The object under `key`, or null when the key is absent (a non-object is a problem).
    const eng::Json* OptionalObject(const char* key);

    /// Records a problem found by the loader itself.
    void Fail(const std::string& reason);
    /// Takes over the problem of a reader of one of this object's parts, when this has none.
    void TakeErrorFrom(const ConfigReader& part);
    [[nodiscard]] bool Ok() const { return m_error.empty(); }
    /// Empty, or the first problem.
    [[nodiscard]] const std::string& Error() const { return m_error; }
    /// The first problem as a loader hands it on, or none.
    [[nodiscard]] eng::Check Outcome() const { return Ok() ? eng::Check() : eng::Error(m_error); }
    [[nodiscard]] const std::string& Where() const { return m_where; }

private:
    const eng::Json* Find(const char* key, bool required);
    void FailKey(const char* key, const std::string& expected);

    const eng::Json& m_object;
    std::string m_where;
    std::string m_error;
};

} // namespace Torvik

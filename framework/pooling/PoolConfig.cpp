/*
 * Turns a pool configuration file into a `PoolConfig`, refusing the whole file at its first fault.
 * `LoadPoolConfig` opens the document through an `AssetReader`, and `PoolConfigReader` walks it
 * from the root down: a pooler, its categories, then its pools. Each step returns false on failure
 * and leaves the reason with the shared reader, so the false passes straight up to
 * `LoadPoolConfig`, which returns the reader's `Outcome()`. The result is built in a local object
 * and moved to the caller only once everything has passed.
 */
#include "framework/pooling/PoolConfig.h"

#include "framework/pooling/AssetReader.h"

namespace Torvik::Cistern {
namespace {

/// Objects a pool builds when it is made, all at once at the start: a few dozen serve a run, and
/// a bound keeps a typing slip from filling the memory before the first frame.
constexpr int kMaxStartingQuantity = 1000;

/// Reads one document into a fresh configuration, tracking every id it has seen.
class PoolConfigReader {
public:
    PoolConfigReader(AssetReader& reader, const TemplateResolver& resolveTemplate)
        : m_reader(reader), m_resolveTemplate(resolveTemplate) {}

    // On false, `config` may already hold the poolers read before the fault, so the caller must
    // discard it.
    bool Read(PoolConfig& config) {
        const eng::Json& root = m_reader.Root();
        const eng::Json* poolers = nullptr;
        if (!m_reader.ReadBool(root, "", "dontDestroyOnloadPool", config.dontDestroyOnloadPool) ||
            !m_reader.ReadArray(root, "", "poolers", poolers)) {
            return false;
        }
        for (std::size_t i = 0; i < poolers->size(); ++i) {
            auto pooler = std::make_shared<ObjectPooler>();
            if (!ReadPooler((*poolers)[i], AssetReader::Element("poolers", i), *pooler)) {
                return false;
            }
            config.poolers.push_back(std::move(pooler));
        }
        return true;
    }

private:
    bool ReadPooler(const eng::Json& json, const std::string& at, ObjectPooler& pooler) {
        std::string targetName;
        const eng::Json* categories = nullptr;
        const eng::Json* pools = nullptr;
        if (!m_reader.RequireObject(json, at) || !ReadUniqueId(json, at, pooler.id) ||
            !m_reader.ReadString(json, at, "target", targetName) ||
            !m_reader.ReadArray(json, at, "categories", categories) ||
            !m_reader.ReadArray(json, at, "pools", pools)) {
            return false;
        }
        // The optional keeps an unknown name apart from `NONE`, which is a valid target with the
        // value 0.
        const std::optional<PoolerTarget> target = PoolerTargetFromName(targetName);
        if (!target) {
            return m_reader.Fail(AssetReader::Entry(at, "target"),
                                 "\"" + targetName + "\" is not a pool category");
        }
        pooler.target = *target;
        // Categories are filled before the pools because `ReadPool` checks each pool's category
        // against `pooler.categories`.
        for (std::size_t i = 0; i < categories->size(); ++i) {
            const std::string entry = AssetReader::Element(AssetReader::Entry(at, "categories"), i);
            PoolerCategory& category = pooler.categories.emplace_back();
            if (!m_reader.RequireObject((*categories)[i], entry) ||
                !ReadUniqueId((*categories)[i], entry, category.id) ||
                !m_reader.ReadString((*categories)[i], entry, "name", category.name)) {
                return false;
            }
        }
        for (std::size_t i = 0; i < pools->size(); ++i) {
            if (!ReadPool((*pools)[i], AssetReader::Element(AssetReader::Entry(at, "pools"), i), pooler)) {
                return false;
            }
        }
        return true;
    }

    bool ReadPool(const eng::Json& json, const std::string& at, ObjectPooler& pooler) {
        Pool& pool = pooler.pools.emplace_back();
        std::string templateName;
        if (!m_reader.RequireObject(json, at) || !ReadUniqueId(json, at, pool.id) ||
            !m_reader.ReadString(json, at, "poolName", pool.poolName) ||
            !m_reader.ReadId(json, at, "template", templateName) ||
            !m_reader.ReadInt(json, at, "startingQuantity", pool.startingQuantity, 0, kMaxStartingQuantity) ||
            !m_reader.ReadString(json, at, "category", pool.category)) {
            return false;
        }
        // The match is on the id, not the display name: with a category of id "c-1" and name
        // "Platforms", a pool naming "c-1" passes and one naming "Platforms" is refused.
        if (!HasCategory(pooler, pool.category)) {
            return m_reader.Fail(AssetReader::Entry(at, "category"),
                                 "\"" + pool.category + "\" names no category of this pooler");
        }
        // Calling an empty `std::function` would throw; the test turns that case into a null
        // template, so the pool is refused with a message instead.
        pool.objectTemplate = m_resolveTemplate ? m_resolveTemplate(templateName) : nullptr;
        if (!pool.objectTemplate) {
            return m_reader.Fail(AssetReader::Entry(at, "template"),
                                 "\"" + templateName + "\" names no object template");
        }
        return true;
    }

    static bool HasCategory(const ObjectPooler& pooler, const std::string& id) {
        for (const PoolerCategory& category : pooler.categories) {
            if (category.id == id) {
                return true;
            }
        }
        return false;
    }

    // One set serves the poolers, categories and pools of the whole document, so a pool may not
    // reuse a category's id either. `insert` gives false in `second` for a repeat: of the ids "a",
    // "b", "a", the third is refused.
    bool ReadUniqueId(const eng::Json& json, const std::string& at, std::string& id) {
        if (!m_reader.ReadId(json, at, "id", id)) {
            return false;
        }
        return m_seenIds.insert(id).second ||
               m_reader.Fail(AssetReader::Entry(at, "id"), "\"" + id + "\" is used by an earlier entry");
    }

    // Both references must outlive this object; `LoadPoolConfig` meets that by using it as a
    // temporary within one expression.
    AssetReader& m_reader;
    const TemplateResolver& m_resolveTemplate;
    std::set<std::string> m_seenIds;
};

} // namespace

// Several poolers may share a target, and their keys are merged into one set. The set is empty
// when no pooler has that target.
std::set<std::string> PoolConfig::KeysOf(PoolerTarget target) const {
    std::set<std::string> keys;
    for (const std::shared_ptr<ObjectPooler>& pooler : poolers) {
        if (pooler && pooler->target == target) {
            for (const Pool& pool : pooler->pools) {
                keys.insert(pool.id);
            }
        }
    }
    return keys;
}

eng::Check LoadPoolConfig(const std::filesystem::path& path, const std::string& shownName,
                          const TemplateResolver& resolveTemplate, PoolConfig& out) {
    AssetReader reader(path, shownName);
    PoolConfig config;
    if (!reader.Open() || !PoolConfigReader(reader, resolveTemplate).Read(config)) {
        return reader.Outcome();
    }
    out = std::move(config);
    return {};
}

} // namespace Torvik::Cistern

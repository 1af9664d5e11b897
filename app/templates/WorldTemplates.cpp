/*
 * Turns the "templates" section of the pool config into named templates and checks the pool keys
 * and sound names they refer to. Load reads into locals and commits them to the members only when
 * the whole section is good; CheckKeys and UseSounds then walk the uses it collected. The
 * templates of one Load share one sound shelf, which stays empty until UseSounds fills it.
 * LoadWorldContent runs the load and the key check on scratch objects, then moves them out; it
 * does not call UseSounds, so its caller has to.
 */
#include "app/templates/WorldTemplates.h"

#include "app/content/SoundBank.h"
#include "app/templates/TemplateReader.h"
#include "engine/core/World.h"
#include "framework/pooling/AssetReader.h"

namespace Torvik::Aeloria {

using Cistern::AssetReader;

eng::Check WorldTemplates::Load(const std::filesystem::path& contentDir) {
    const std::string relative = "config/pools.json";
    m_shownName = (contentDir / relative).generic_string();
    AssetReader reader(contentDir / relative, m_shownName);
    std::map<std::string, eng::TemplatePtr> templates;
    std::vector<std::pair<std::string, std::string>> keyUses;
    std::vector<std::pair<std::string, std::string>> soundUses;
    // A fresh, empty shelf for this load, handed to each TemplateReader below. UseSounds therefore
    // has to run again after another Load.
    auto sounds = std::make_shared<SoundShelf::element_type>();
    ArtManifest art;
    if (eng::Check loaded = art.Load(contentDir); !loaded) {
        return loaded;
    }
    if (reader.Open()) {
        const auto section = reader.Root().find("templates");
        if (section == reader.Root().end() || !section->is_object()) {
            reader.Fail("templates", "should be an object of named templates");
        } else {
            for (const auto& [name, json] : section->items()) {
                TemplateEntry entry;
                // Stops at the first bad entry. The break itself reports nothing: the outcome is
                // taken from reader, so Read has to leave its fault there.
                if (!TemplateReader(reader, art, keyUses, soundUses, sounds)
                         .Read(json, "templates." + name, entry)
                         .Ok()) {
                    break;
                }
                // The name is copied in by a capture of its own: clang before 16 cannot capture a
                // structured binding.
                templates[name] =
                    eng::MakeTemplate(name, [=, name = name](eng::World& world) -> eng::GameObject& {
                        eng::GameObject& root = world.CreateObject(name);
                        root.SetTag(entry.tag);
                        root.SetLayer(entry.layer);
                        entry.recipe(root, world);
                        return root;
                    });
            }
        }
    }
    if (!reader.Ok()) {
        return reader.Outcome();
    }
    // Reached only without a fault, so a failed Load leaves the templates, uses and shelf of an
    // earlier one in place.
    m_templates = std::move(templates);
    m_keyUses = std::move(keyUses);
    m_soundUses = std::move(soundUses);
    m_sounds = std::move(sounds);
    return {};
}

eng::TemplatePtr WorldTemplates::Find(const std::string& name) const {
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

eng::Check WorldTemplates::CheckKeys(const std::set<std::string>& keys) const {
    for (const auto& [entry, key] : m_keyUses) {
        if (!keys.contains(key)) {
            return eng::Error(m_shownName, entry, "\"" + key + "\" names no pool");
        }
    }
    return {};
}

eng::Check WorldTemplates::UseSounds(const SoundBank& sounds) {
    SoundShelf::element_type found;
    for (const auto& [entry, name] : m_soundUses) {
        eng::AudioClipPtr clip = sounds.ClipByName(name);
        if (!clip) {
            return eng::Error(m_shownName, entry, "\"" + name + "\" names no sound of sounds/sounds.json");
        }
        found[name] = std::move(clip);
    }
    // Filled in place, because the readers were handed this same object and a new pointer here
    // would not reach them. It is null before the first Load, when there are no sound uses either.
    if (m_sounds) {
        *m_sounds = std::move(found);
    }
    return {};
}

eng::Check LoadWorldContent(const std::filesystem::path& contentDir, WorldTemplates& templates,
                            GameContent& content) {
    WorldTemplates loaded;
    GameContent read;
    if (eng::Check checked = loaded.Load(contentDir); !checked) {
        return checked;
    }
    // Looks in loaded, not in the caller's templates, and holds it by reference, so it is of use
    // only until the move below.
    const auto findTemplate = [&loaded](const std::string& name) { return loaded.Find(name); };
    if (eng::Check checked = LoadGameContent(contentDir, findTemplate, read); !checked) {
        return checked;
    }
    if (eng::Check checked = loaded.CheckKeys(read.pools.KeysOf(Cistern::PoolerTarget::NONE)); !checked) {
        return checked;
    }
    templates = std::move(loaded);
    content = std::move(read);
    return {};
}

} // namespace Torvik::Aeloria

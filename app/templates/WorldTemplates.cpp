/*
 * Reads the named templates from the pool config, turns each into a factory that builds an object,
 * and later checks the pool keys and sounds they mention. Load must come first: it collects the
 * key and sound uses that CheckKeys and UseSounds go through. Load and LoadWorldContent work on
 * local copies and hand them over only on success, so a failed call leaves the earlier templates
 * in place.
 */
#include "app/templates/WorldTemplates.h"

#include "app/content/SoundBank.h"
#include "app/templates/TemplateReader.h"
#include "engine/core/World.h"
#include "framework/pooling/AssetReader.h"

namespace Torvik::Aeloria {

using Cistern::AssetReader;

bool WorldTemplates::Load(const std::filesystem::path& contentDir, std::string& error) {
    const std::string relative = "config/pools.json";
    m_shownName = (contentDir / relative).generic_string();
    AssetReader reader(contentDir / relative, m_shownName);
    std::map<std::string, eng::TemplatePtr> templates;
    std::vector<std::pair<std::string, std::string>> keyUses;
    std::vector<std::pair<std::string, std::string>> soundUses;
    // One map shared by every reader of this load and, at the end, by m_sounds. It is created
    // empty here so that UseSounds can fill it after the recipes have been made.
    auto sounds = std::make_shared<SoundShelf::element_type>();
    ArtManifest art;
    if (!art.Load(contentDir, error)) {
        return false;
    }
    if (reader.Open()) {
        const auto section = reader.Root().find("templates");
        if (section == reader.Root().end() || !section->is_object()) {
            reader.Fail("templates", "should be an object of named templates");
        } else {
            for (const auto& [name, json] : section->items()) {
                TemplateEntry entry;
                if (!TemplateReader(reader, art, keyUses, soundUses, sounds)
                         .Read(json, "templates." + name, entry)) {
                    // The reader has already recorded the fault, which the Ok check after the loop
                    // turns into a failed load.
                    break;
                }
                // The name is copied in by a capture of its own: clang before 16 cannot capture a
                // structured binding.
                templates[name] =
                    eng::MakeTemplate(name, [=, name = name](eng::World& world) -> eng::GameObject& {
                        // Runs when an object is built, long after the loop's entry is gone, so
                        // the lambda holds its own copy of the entry.
                        eng::GameObject& root = world.CreateObject(name);
                        root.SetTag(entry.tag);
                        root.SetLayer(entry.layer);
                        entry.recipe(root, world);
                        return root;
                    });
            }
        }
    }
    error = reader.Error();
    if (!reader.Ok()) {
        return false;
    }
    m_templates = std::move(templates);
    m_keyUses = std::move(keyUses);
    m_soundUses = std::move(soundUses);
    m_sounds = std::move(sounds);
    return true;
}

eng::TemplatePtr WorldTemplates::Find(const std::string& name) const {
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

bool WorldTemplates::CheckKeys(const std::set<std::string>& keys, std::string& error) const {
    for (const auto& [entry, key] : m_keyUses) {
        if (!keys.contains(key)) {
            error = m_shownName + ": " + entry + ": \"" + key + "\" names no pool";
            return false;
        }
    }
    return true;
}

bool WorldTemplates::UseSounds(const SoundBank& sounds, std::string& error) {
    // Clips are gathered here first, so a missing name returns before the shared shelf is touched.
    // A name used by several entries simply lands on the same key again.
    SoundShelf::element_type found;
    for (const auto& [entry, name] : m_soundUses) {
        eng::AudioClipPtr clip = sounds.ClipByName(name);
        if (!clip) {
            error = m_shownName + ": " + entry + ": \"" + name + "\" names no sound of sounds/sounds.json";
            return false;
        }
        found[name] = std::move(clip);
    }
    // Null until a Load has succeeded. The map's contents are replaced, not the pointer, because
    // the recipes hold the same shelf and would miss a new one.
    if (m_sounds) {
        *m_sounds = std::move(found);
    }
    return true;
}

bool LoadWorldContent(const std::filesystem::path& contentDir, WorldTemplates& templates,
                      GameContent& content, std::string& error) {
    WorldTemplates loaded;
    GameContent read;
    // The order matters: the game content looks its templates up in `loaded`, and the key check
    // needs the pools that this content has just read.
    if (!loaded.Load(contentDir, error) ||
        !LoadGameContent(
            contentDir, [&loaded](const std::string& name) { return loaded.Find(name); }, read, error) ||
        !loaded.CheckKeys(read.pools.KeysOf(Cistern::PoolerTarget::NONE), error)) {
        return false;
    }
    templates = std::move(loaded);
    content = std::move(read);
    return true;
}

} // namespace Torvik::Aeloria

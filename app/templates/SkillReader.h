#pragma once

#include "app/templates/TemplateReader.h"
#include "game/GameEnums.h"

#include <string>

namespace Torvik::Aeloria {

class PlayerSkill;

/// Reads the skill kinds of the "templates" section for `TemplateReader`:
///     "rocket": { "kind": "Rocket", "art": "items/rocket", "id": "rocket", "triggerTime": 2.4,
///                 "skillAnim": "InSkill", "soundFx": "rocket", "pushForce": 16, "destroyVfx": "p-…" }
///     "spring": { "kind": "Bouncer", "art": "items/spring_idle", "pushFrames": ["items/spring_push_0", …],
///                 "pushFps": 24, "id": "spring", … as the rocket, without "destroyVfx" }
/// A rocket is a pickup tagged `Rocket` that the player's touch starts; a bouncer is a spring
/// tagged `Bouncer` that the falling player's stomp probe starts. Both sit on the item layer.
class SkillReader {
public:
    explicit SkillReader(TemplateReader& base) : m_base(base) {}

    /// Whether `kind` names a skill kind.
    static bool Handles(const std::string& kind) { return kind == "Rocket" || kind == "Bouncer"; }
    /// Refused once a fault is recorded in the base's asset reader, with that fault.
    [[nodiscard]] eng::Check Read(const std::string& kind, const eng::Json& json, const std::string& at,
                                  TemplateEntry& entry);

private:
    /// The settings every skill has.
    struct Common {
        std::string id;
        float triggerTime = 0.0f;
        PlayerState skillAnim = PlayerState::InSkill;
        std::string soundFx;
        float pushForce = 0.0f;
    };

    bool ReadCommon(const eng::Json& json, const std::string& at, Common& out);
    bool ReadRocket(const eng::Json& json, const std::string& at, const Common& common, TemplateEntry& entry);
    bool ReadBouncer(const eng::Json& json, const std::string& at, const Common& common,
                     TemplateEntry& entry);
    /// Copies the common settings onto a skill, with the sound as it is on the shelf when it is built.
    static void Apply(PlayerSkill& skill, const Common& common, const SoundShelf& sounds);

    TemplateReader& m_base;
};

} // namespace Torvik::Aeloria

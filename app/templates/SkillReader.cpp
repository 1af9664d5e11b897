/*
 * Turns the JSON of one skill item into a template entry: a tag, a layer and a recipe that builds
 * the object when it is called. The fields shared by both kinds are read first; the reader for the
 * kind then takes its own fields and stores the recipe last, once its checks have passed. Recipes
 * work from captured values and do not go back to the JSON. Faults gather in the asset reader, and
 * its outcome is the result of the whole read.
 */
#include "app/templates/SkillReader.h"

#include "app/templates/SpringRest.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/AssetReader.h"
#include "game/GameLayers.h"
#include "game/player/Bouncer.h"
#include "game/player/Rocket.h"
#include "game/world/ContentBounds.h"

#include <optional>
#include <vector>

namespace Torvik::Aeloria {

using Cistern::AssetReader;

namespace {

/// The longest a skill may carry the player, seconds.
constexpr float kMaxTriggerTime = ContentBounds::kMaxSkillSeconds;
/// The fastest a skill may carry the player, units per second. The camera trails a steady climb
/// by speed / its smoothing (5 per second): beyond this the player would reach the top of the
/// view, where the next platforms are only being placed.
constexpr float kMaxPushForce = ContentBounds::kMaxSkillSpeed;

} // namespace

eng::Check SkillReader::Read(const std::string& kind, const eng::Json& json, const std::string& at,
                             TemplateEntry& entry) {
    Common common;
    if (ReadCommon(json, at, common)) {
        // Set before the kind's own fields are read, so after a fault the entry may have a tag and
        // layer but no new recipe. Use the entry only when the returned check is good.
        entry.tag = kind;
        entry.layer = GameLayers::kItem;
        // A fault is kept in the asset reader, which the outcome reports.
        if (kind == "Rocket") {
            ReadRocket(json, at, common, entry);
        } else {
            // Every kind but "Rocket" ends up here, so the caller must pass only kinds that are
            // laid out as one of these two.
            ReadBouncer(json, at, common, entry);
        }
    }
    return m_base.m_reader.Outcome();
}

bool SkillReader::ReadCommon(const eng::Json& json, const std::string& at, Common& out) {
    AssetReader& reader = m_base.m_reader;
    std::string anim;
    if (!reader.ReadId(json, at, "id", out.id) ||
        !reader.ReadFloat(json, at, "triggerTime", out.triggerTime, 0.1f, kMaxTriggerTime) ||
        !reader.ReadString(json, at, "skillAnim", anim) ||
        !m_base.ReadSound(json, at, "soundFx", out.soundFx) ||
        !reader.ReadFloat(json, at, "pushForce", out.pushForce, 1.0f, kMaxPushForce)) {
        return false;
    }
    // The name is read as plain text first and converted here, so that a word which is no player
    // state gets a fault quoting it.
    const std::optional<PlayerState> state = FromString<PlayerState>(anim);
    if (!state) {
        return reader.Fail(AssetReader::Entry(at, "skillAnim"), "\"" + anim + "\" is not a player state");
    }
    out.skillAnim = *state;
    return true;
}

// Sets what both skills share. The push force is left out, so each recipe sets it on its own
// component. The sound is still a key in common and becomes a clip only here, when an object is
// built.
void SkillReader::Apply(PlayerSkill& skill, const Common& common, const SoundShelf& sounds) {
    skill.id = common.id;
    skill.triggerTime = common.triggerTime;
    skill.skillAnim = common.skillAnim;
    skill.soundFx = ClipOnShelf(sounds, common.soundFx);
}

bool SkillReader::ReadRocket(const eng::Json& json, const std::string& at, const Common& common,
                             TemplateEntry& entry) {
    TemplatePicture picture;
    std::string vfx;
    if (!m_base.ReadPicture(json, at, picture) || !m_base.ReadKey(json, at, "destroyVfx", vfx)) {
        return false;
    }
    const eng::Vec2 sizePx = picture.image.sizePx;
    // Although common is a reference, capturing by value copies the object behind it. The recipe
    // can therefore run after the local in Read is gone; capturing by reference would leave it
    // dangling.
    entry.recipe = [=, sounds = m_base.m_sounds](eng::GameObject& root, eng::World&) {
        WorldParts::AddTrigger(root, sizePx);
        WorldParts::AddStick(root, sizePx, WorldParts::kPickupHover);
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(root, picture, WorldParts::kItemOrder);
        Rocket& rocket = root.AddComponent<Rocket>();
        Apply(rocket, common, sounds);
        rocket.pushForce = common.pushForce;
        rocket.destroyVfx = vfx;
        rocket.sp = sprite;
        // Looked up on the root, so this has to come after the step that gives the root its box
        // collider.
        rocket.col2D = root.GetComponent<eng::BoxCollider2D>();
    };
    return true;
}

bool SkillReader::ReadBouncer(const eng::Json& json, const std::string& at, const Common& common,
                              TemplateEntry& entry) {
    AssetReader& reader = m_base.m_reader;
    TemplatePicture rest;
    const eng::Json* frames = nullptr;
    float fps = 0.0f;
    if (!m_base.ReadPicture(json, at, rest) || !reader.ReadArray(json, at, "pushFrames", frames) ||
        !reader.ReadFloat(json, at, "pushFps", fps, 1.0f, 60.0f)) {
        return false;
    }
    // The push plays its frames once and ends at rest.
    eng::AnimationClip push;
    // The same constant is the target of the trigger added in the recipe; with another name here
    // the trigger would point to a state that does not exist.
    push.name = SpringRest::kPushState;
    push.frameRate = fps;
    push.loop = false;
    for (std::size_t i = 0; i < frames->size(); ++i) {
        const eng::Json& frame = (*frames)[i];
        // A frame that is not a string gives null just as an unknown name does, so both end in the
        // same fault below.
        const ArtImage* image = frame.is_string() ? m_base.m_art.Image(frame.get<std::string>()) : nullptr;
        if (!image) {
            return reader.Fail(AssetReader::Element(AssetReader::Entry(at, "pushFrames"), i),
                               frame.dump() + " names no art of art/manifest.json");
        }
        push.frames.push_back(image->file);
    }
    // Frames a and b make the clip a, b, rest. Even an empty list leaves the rest picture, so the
    // clip has at least one frame.
    push.frames.push_back(rest.image.file);
    eng::AnimationClip idle;
    idle.name = SpringRest::kIdleState;
    idle.frames = {rest.image.file};
    const eng::Vec2 sizePx = rest.image.sizePx;
    entry.recipe = [=, sounds = m_base.m_sounds](eng::GameObject& root, eng::World&) {
        WorldParts::AddTrigger(root, sizePx);
        WorldParts::AddStick(root, sizePx);
        // Only the image is passed on, with nothing for the picture's other part, because the
        // animator's clips are made from image files alone.
        WorldParts::AddPicture(root, TemplatePicture{rest.image, std::nullopt}, WorldParts::kItemOrder);
        eng::Animator& anim = root.AddComponent<eng::Animator>();
        anim.AddState(idle);
        anim.AddState(push);
        anim.AddTrigger(SpringRest::kPushTrigger, SpringRest::kPushState);
        root.AddComponent<SpringRest>();
        Bouncer& bouncer = root.AddComponent<Bouncer>();
        Apply(bouncer, common, sounds);
        bouncer.pushForce = common.pushForce;
        bouncer.anim = anim;
    };
    return true;
}

} // namespace Torvik::Aeloria

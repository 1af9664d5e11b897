/*
 * Turns each character on the roster into a template that can spawn a complete player object. Make
 * loads the art manifest once, and ReadCharacter then checks and collects one character's size and
 * clips, so missing art is reported before any template is handed out. Spawning happens later,
 * when a template's closure runs BuildCharacter with that stored art. BuildCharacter creates the
 * root object with its body, sprite and animator, hangs the feet, the probe, the platform line and
 * the rocket under it, and links these parts to the Player component.
 */
#include "app/gameplay/PlayerTemplates.h"

#include "app/AppContext.h"
#include "app/content/ArtNames.h"
#include "app/templates/ArtManifest.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Interpolated.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameEnums.h"
#include "game/GameLayers.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/GroundChecking.h"
#include "game/player/HitBox.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerTuning.h"

#include <optional>
#include <vector>

namespace Torvik::Aeloria {
namespace {

constexpr const char* kManifest = ArtManifest::kFile;
/// The worn rocket hangs behind the character's back, its nozzle below the feet.
constexpr eng::Vec2 kRocketOffset{0.0f, -0.3f};

/// What a character is drawn with: its picture size and one clip per animation state.
struct CharacterArt {
    eng::Vec2 size;
    // Kept in the order ReadCharacter reads the states, Idle first; BuildCharacter takes its
    // starting picture from the front.
    std::vector<eng::AnimationClip> clips;
};

// Resolves frame names to image files. One unknown frame rejects the whole clip, while an empty
// frame list still yields a clip with no frames, so a caller that needs a picture has to check for
// that itself.
std::optional<eng::AnimationClip> ClipOf(const ArtManifest& art, const std::string& name,
                                         const std::vector<std::string>& frames, float fps, bool loop) {
    eng::AnimationClip clip;
    clip.name = name;
    clip.frameRate = fps;
    clip.loop = loop;
    for (const std::string& frame : frames) {
        const ArtImage* image = art.Image(frame);
        if (!image) {
            return std::nullopt;
        }
        clip.frames.push_back(image->file);
    }
    return clip;
}

/// The clips of the character `id` of the manifest (whose load has checked every state and
/// frame), or why there are none.
eng::Result<CharacterArt> ReadCharacter(const ArtManifest& art, const std::string& id) {
    const ArtCharacter* drawn = art.Character(id);
    if (!drawn) {
        return eng::Error("the roster has this character, but the manifest's \"characters\" list does not");
    }
    CharacterArt character;
    for (const PlayerState state :
         {PlayerState::Idle, PlayerState::Jump, PlayerState::Fall, PlayerState::InSkill, PlayerState::Die}) {
        // The state's text serves both as the manifest key and as the clip's name, so the
        // animator's states carry the same names as PlayerState.
        const std::string name(ToString(state));
        const auto found = drawn->states.find(name);
        std::optional<eng::AnimationClip> clip =
            found == drawn->states.end()
                ? std::nullopt
                : ClipOf(art, name, found->second.frames, found->second.fps, found->second.loop);
        // Three cases end here: the state is not listed, one of its frames has no image, or its
        // frame list is empty. Later code calls front() on the clips and their frames and relies
        // on this check.
        if (!clip || clip->frames.empty()) {
            return eng::Error("has no animation state \"" + name + "\"");
        }
        character.clips.push_back(std::move(*clip));
    }
    // The first Idle frame sets one size for the whole character, whichever state is playing. The
    // loop above has already established that this frame exists.
    character.size = ArtManifest::ToUnits(art.Image(drawn->states.at("Idle").frames.front())->sizePx);
    return character;
}

eng::GameObject& Child(eng::World& world, eng::GameObject& parent, const std::string& name,
                       eng::Vec2 localPosition, int layer) {
    eng::GameObject& child = world.CreateObject(name);
    child.SetLayer(layer);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

/// The rocket worn while a rocket flies the character: hidden until then.
eng::GameObject& AddRocketVisual(eng::World& world, eng::GameObject& root, const ArtManifest& art) {
    eng::GameObject& rocket = Child(world, root, "RocketSp", kRocketOffset, GameLayers::kPlayer);
    // Without a worn-rocket animation the object stays bare but is still returned, so the player's
    // rocketSp always refers to an object.
    if (const ArtAnimation* animation = art.Animation(ArtNames::kRocketWorn)) {
        const ArtImage* first = art.Image(animation->frames.front());
        auto& sprite = rocket.AddComponent<eng::SpriteRenderer>(first->file);
        sprite.SetSize(ArtManifest::ToUnits(first->sizePx));
        sprite.sortingOrder = PlayerTemplates::kRocketOrder;
        if (std::optional<eng::AnimationClip> clip =
                ClipOf(art, "Fly", animation->frames, animation->fps, animation->loop)) {
            rocket.AddComponent<eng::Animator>().AddState(std::move(*clip));
        }
    }
    rocket.SetActive(false);
    return rocket;
}

// Runs once per spawn with the same shared art, so it takes the art as const and must leave it
// intact for the next spawn.
eng::GameObject& BuildCharacter(eng::World& world, const CharacterArt& character, const ArtManifest& art) {
    eng::GameObject& root = world.CreateObject("Player");
    root.SetTag(std::string(ToString(GameTag::Player)));
    root.SetLayer(GameLayers::kPlayer);
    eng::Rigidbody2D& body = root.AddComponent<eng::Rigidbody2D>();
    body.SetGravityScale(PlayerTuning::kGravityScale);
    body.SetFixedRotation(true);
    root.AddComponent<eng::Interpolated>();
    // The body box is a trigger; the box on Feet below is not set as one.
    root.AddComponent<eng::BoxCollider2D>(
            eng::Vec2{PlayerTemplates::kBodyWidth, PlayerTemplates::kBodyHeight})
        .SetTrigger(true);

    eng::SpriteRenderer& sprite =
        root.AddComponent<eng::SpriteRenderer>(character.clips.front().frames.front());
    sprite.SetSize(character.size);
    sprite.sortingOrder = PlayerTemplates::kCharacterOrder;
    eng::Animator& animator = root.AddComponent<eng::Animator>();
    for (const eng::AnimationClip& clip : character.clips) {
        animator.AddState(clip);
    }

    Player& player = root.AddComponent<Player>();
    player.jumpForce = PlayerTuning::kJumpForce;
    player.moveSpeed = PlayerTuning::kMoveSpeed;
    player.rotCtrSpeed = PlayerTuning::kRotCtrSpeed;
    player.anim = &animator;

    eng::GameObject& feet =
        Child(world, root, "Feet", {0.0f, PlayerTemplates::kFeetY}, GameLayers::kPlayerFeet);
    feet.AddComponent<eng::BoxCollider2D>(
        eng::Vec2{PlayerTemplates::kFeetWidth, PlayerTemplates::kFeetHeight});
    GroundChecking& ground = feet.AddComponent<GroundChecking>();
    ground.player = &player;
    player.groundChecking = &ground;

    // Centred at -0.6 with radius 0.25, the probe spans -0.85 to -0.35 in height, which covers the
    // feet box at -0.55 to -0.45. Its mask takes enemies and items; platforms are left to
    // ScoreLine.
    eng::GameObject& probeObject =
        Child(world, root, "HitBox", {0.0f, PlayerTemplates::kProbeY}, GameLayers::kPlayer);
    HitBox& probe = probeObject.AddComponent<HitBox>();
    probe.checkingLayer = GameLayers::Mask(GameLayers::kEnemy) | GameLayers::Mask(GameLayers::kItem);
    probe.checkingRadius = PlayerTemplates::kProbeRadius;
    probe.player = &player;
    probe.groundChecking = &ground;

    DetectPlatformByLine& line =
        Child(world, root, "ScoreLine", {}, GameLayers::kPlayer).AddComponent<DetectPlatformByLine>();
    line.checkingLayer = GameLayers::Mask(GameLayers::kPlatform);
    player.platDetect = &line;

    player.rocketSp = &AddRocketVisual(world, root, art);

    PlayerEffects& effects = root.AddComponent<PlayerEffects>();
    // The bottom edge of the feet box: -0.5 - 0.1 * 0.5 = -0.55. The exhaust starts slightly
    // lower, at -0.6.
    effects.feetOffset = {0.0f, PlayerTemplates::kFeetY - PlayerTemplates::kFeetHeight * 0.5f};
    effects.exhaustOffset = {0.0f, PlayerTemplates::kFeetY - 0.1f};
    return root;
}

} // namespace

eng::Result<PlayerTemplates::Templates> PlayerTemplates::Make(const AppContext& context) {
    const std::string shownName = (context.contentDir / kManifest).generic_string();
    // Shared because every template's closure reads the manifest after Make has returned; it lives
    // as long as any of those closures.
    auto art = std::make_shared<ArtManifest>();
    if (eng::Check loaded = art->Load(context.contentDir); !loaded) {
        return loaded.TakeError();
    }
    Templates templates;
    for (const PlayerShopItem& item : context.progress.players) {
        eng::Result<CharacterArt> character = ReadCharacter(*art, item.id);
        if (!character) {
            // A roster character without its art would give runs without a player, which never end.
            return character.TakeError().Within(shownName + ": characters." + item.id);
        }
        // Keyed by playerKey, while the art is looked up by id. If two roster entries had the same
        // key, the later one would replace the earlier.
        templates[item.playerKey] = eng::MakeTemplate(
            item.playerKey,
            [art, art_character = std::move(*character)](eng::World& world) -> eng::GameObject& {
                return BuildCharacter(world, art_character, *art);
            });
    }
    return templates;
}

} // namespace Torvik::Aeloria

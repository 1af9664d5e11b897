#include "app/menu/MenuScreenBuilder.h"

#include "app/AppContext.h"
#include "engine/core/World.h"
#include "game/data/DataBoot.h"

namespace Torvik::Aeloria {
namespace {

// Until the menu screen exists, the menu still boots the save data as the game does.
struct PlainBoot : eng::Component {
    void Start() override { DataBoot::Run({}); }
};

} // namespace

void MenuScreenBuilder::Build(eng::World& world, AppContext&) {
    world.CreateObject("Boot").AddComponent<PlainBoot>();
}

} // namespace Torvik::Aeloria

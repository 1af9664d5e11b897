#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
} // namespace eng

namespace Torvik::Aeloria {

class SettingBaseDialog;

/// The settings' language button: "Language" over the name of the language chosen, which each
/// tap moves to the next of the list. `position` is its centre under the panel's top edge, px.
class LanguageRow {
public:
    static constexpr eng::Vec2 kSize{400.0f, 150.0f};

    static void Build(eng::GameObject& panel, SettingBaseDialog& dialog, eng::Vec2 position);
};

} // namespace Torvik::Aeloria

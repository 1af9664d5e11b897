#pragma once

#include "engine/core/Template.h"

#include <map>
#include <string>

namespace Torvik::Aeloria {

struct AppContext;

/// The player character templates of the roster, by template key.
class PlayerTemplates {
public:
    static std::map<std::string, eng::TemplatePtr> Make(AppContext& context);
};

} // namespace Torvik::Aeloria

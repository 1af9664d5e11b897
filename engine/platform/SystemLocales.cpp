/*
 * Turns SDL's locale list into language tags, keeping its order; the array ends at an entry with a
 * null language and is freed here once its strings are copied.
 */
#include "engine/platform/SystemLocales.h"

#include <SDL2/SDL.h>

namespace eng {

std::vector<std::string> SystemLocales::Preferred() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) {
        return locales;
    }
    for (const SDL_Locale* locale = list; locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr) {
            name += std::string("-") + locale->country;
        }
        locales.push_back(std::move(name));
    }
    SDL_free(list);
    return locales;
}

} // namespace eng

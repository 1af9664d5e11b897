# SDL2 and its SDL2_image, SDL2_ttf and SDL2_mixer ship CMake configurations on some distributions
# and only pkg-config files on others (Ubuntu 22.04 has none for the three). Either way the rest of
# the build links the same imported targets: SDL2::SDL2, SDL2_image::SDL2_image and so on.

option(AELORIA_SDL_PKGCONFIG "Find SDL2 and its libraries through pkg-config even where CMake configurations exist" OFF)

# Usage: aeloria_find_sdl_library(NAME PKG_CONFIG_MODULE) defines NAME::NAME.
function(aeloria_find_sdl_library name module)
    if(NOT AELORIA_SDL_PKGCONFIG)
        find_package(${name} CONFIG QUIET)
    endif()
    if(TARGET ${name}::${name})
        return()
    endif()
    find_package(PkgConfig QUIET)
    if(NOT PKG_CONFIG_FOUND)
        message(FATAL_ERROR "${name} has no CMake configuration here, and pkg-config, which could find it "
                            "instead, is not installed (scripts/setup.sh installs both)")
    endif()
    pkg_check_modules(${name}_PKG REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(${name}::${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${name}::${name} INTERFACE PkgConfig::${name}_PKG)
    message(STATUS "Found ${name} ${${name}_PKG_VERSION} through pkg-config")
endfunction()

aeloria_find_sdl_library(SDL2 sdl2)
aeloria_find_sdl_library(SDL2_image SDL2_image)
aeloria_find_sdl_library(SDL2_ttf SDL2_ttf)
aeloria_find_sdl_library(SDL2_mixer SDL2_mixer)

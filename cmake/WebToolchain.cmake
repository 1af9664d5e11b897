# The browser build's toolchain file (the "web" preset's): finds emscripten's own toolchain file
# wherever emscripten is installed and hands over to it. In order: EMSCRIPTEN_TOOLCHAIN_FILE from
# the environment, the emscripten of an activated emsdk (EMSDK), then the folder of the emcc on
# PATH (Debian's /usr/bin/emcc is a link into /usr/share/emscripten). CMake reads a toolchain file
# more than once, so this file sets no cache entries.
set(aeloria_emscripten_toolchain "$ENV{EMSCRIPTEN_TOOLCHAIN_FILE}")
if(NOT aeloria_emscripten_toolchain AND DEFINED ENV{EMSDK})
    set(aeloria_emscripten_toolchain "$ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake")
endif()
if(NOT aeloria_emscripten_toolchain)
    find_program(aeloria_emcc emcc NO_CACHE)
    if(aeloria_emcc)
        file(REAL_PATH "${aeloria_emcc}" aeloria_emcc)
        get_filename_component(aeloria_emscripten_root "${aeloria_emcc}" DIRECTORY)
        set(aeloria_emscripten_toolchain "${aeloria_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
    endif()
endif()
if(NOT aeloria_emscripten_toolchain OR NOT EXISTS "${aeloria_emscripten_toolchain}")
    message(FATAL_ERROR "The browser build needs emscripten: no emcc on PATH, no EMSDK, and no "
                        "EMSCRIPTEN_TOOLCHAIN_FILE naming its Emscripten.cmake (tried "
                        "'${aeloria_emscripten_toolchain}'). scripts/web-deps.sh installs Debian's.")
endif()
include("${aeloria_emscripten_toolchain}")

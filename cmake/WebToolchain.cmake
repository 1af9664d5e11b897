# The browser build's toolchain file (the "web" preset's): finds emscripten's own toolchain file
# wherever emscripten is installed and hands over to it. In order: EMSCRIPTEN_TOOLCHAIN_FILE from
# the environment, the emscripten folder named by EMSCRIPTEN, the emscripten of an activated emsdk
# (EMSDK), the EMSCRIPTEN_ROOT that em-config reports, the folder of the emcc on PATH (Debian's
# /usr/bin/emcc is a link into /usr/share/emscripten), and last Debian's folder itself. CMake reads
# a toolchain file more than once, so this file sets no cache entries.
set(aeloria_emscripten_module "cmake/Modules/Platform/Emscripten.cmake")
set(aeloria_emscripten_tried "")

# Usage: aeloria_try_emscripten_root(FOLDER): takes FOLDER's toolchain file unless one is taken.
macro(aeloria_try_emscripten_root folder)
    if(NOT aeloria_emscripten_toolchain AND NOT "${folder}" STREQUAL "")
        list(APPEND aeloria_emscripten_tried "${folder}/${aeloria_emscripten_module}")
        if(EXISTS "${folder}/${aeloria_emscripten_module}")
            set(aeloria_emscripten_toolchain "${folder}/${aeloria_emscripten_module}")
        endif()
    endif()
endmacro()

set(aeloria_emscripten_toolchain "$ENV{EMSCRIPTEN_TOOLCHAIN_FILE}")
if(aeloria_emscripten_toolchain AND NOT EXISTS "${aeloria_emscripten_toolchain}")
    message(FATAL_ERROR "EMSCRIPTEN_TOOLCHAIN_FILE names '${aeloria_emscripten_toolchain}', which does not exist")
endif()
aeloria_try_emscripten_root("$ENV{EMSCRIPTEN}")
if(DEFINED ENV{EMSDK})
    aeloria_try_emscripten_root("$ENV{EMSDK}/upstream/emscripten")
endif()
if(NOT aeloria_emscripten_toolchain)
    find_program(aeloria_em_config em-config NO_CACHE)
    if(aeloria_em_config)
        execute_process(COMMAND "${aeloria_em_config}" EMSCRIPTEN_ROOT OUTPUT_VARIABLE aeloria_emscripten_root
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE aeloria_em_config_status)
        if(aeloria_em_config_status EQUAL 0)
            aeloria_try_emscripten_root("${aeloria_emscripten_root}")
        endif()
    endif()
endif()
if(NOT aeloria_emscripten_toolchain)
    find_program(aeloria_emcc emcc NO_CACHE)
    if(aeloria_emcc)
        file(REAL_PATH "${aeloria_emcc}" aeloria_emcc)
        get_filename_component(aeloria_emscripten_root "${aeloria_emcc}" DIRECTORY)
        aeloria_try_emscripten_root("${aeloria_emscripten_root}")
    endif()
endif()
aeloria_try_emscripten_root("/usr/share/emscripten")
if(NOT aeloria_emscripten_toolchain)
    string(REPLACE ";" "', '" aeloria_emscripten_tried "${aeloria_emscripten_tried}")
    message(FATAL_ERROR "The browser build needs emscripten: set EMSCRIPTEN to its folder, activate "
                        "an emsdk, put emcc on PATH, or name its Emscripten.cmake in "
                        "EMSCRIPTEN_TOOLCHAIN_FILE (tried '${aeloria_emscripten_tried}'). "
                        "scripts/web-deps.sh installs Debian's.")
endif()
include("${aeloria_emscripten_toolchain}")

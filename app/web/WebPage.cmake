# The browser build: the game as aeloria.js + aeloria.wasm + aeloria.data (the content), next to
# our own page. Included from app/CMakeLists.txt when building with emscripten.
set(aeloria_web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
# The game's text face is looked up where Debian installs it; the page's file system has it there too.
set(aeloria_web_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

target_link_options(aeloria PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # iPhones refuse a page whose memory may grow to 2 GiB; the game's heap stays at its first
    # 64 MB through a long endless climb, so this leaves eight times that.
    -sMAXIMUM_MEMORY=512MB
    -sENVIRONMENT=web
    -sFETCH=1
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    # SDL's browser code calls two functions of emscripten's script library; their names start with
    # a '$', which the build tools would mangle on a command line.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${aeloria_web_dir}/sdl-library-funcs.json
    -lidbfs.js
    "SHELL:--pre-js ${aeloria_web_dir}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${aeloria_web_font}@${aeloria_web_font}"
    "SHELL:--exclude-file '*.md'"
    "SHELL:--exclude-file '${PROJECT_SOURCE_DIR}/content/music/*'")
# The small fonts of the languages' names are part of the first visit; each language's own font
# (fonts/CODE.otf beside the page) is fetched only when that language is chosen.
if(aeloria_fonts_NAME_FONTS)
    target_link_options(aeloria PRIVATE "SHELL:--preload-file ${CMAKE_CURRENT_BINARY_DIR}/fonts/names@/fonts/names")
    set(aeloria_web_name_fonts ${aeloria_fonts_NAME_FONTS})
endif()
# The page's files are written after each link; a change to any of them links again.
set_target_properties(aeloria PROPERTIES LINK_DEPENDS
    "${aeloria_web_dir}/pre.js;${aeloria_web_dir}/index.html;${aeloria_web_dir}/manifest.webmanifest;${aeloria_web_dir}/sw.js.in;${PROJECT_SOURCE_DIR}/scripts/web-stamp.sh;${PROJECT_SOURCE_DIR}/scripts/web-compress.sh")
if(aeloria_web_name_fonts)
    set_property(TARGET aeloria APPEND PROPERTY LINK_DEPENDS ${aeloria_web_name_fonts})
endif()

# The page, its manifest, the home-screen icons and the offline worker sit beside the game's files.
# The icons are the bunny on the menu's sky; the maskable one keeps it inside the middle 60 %, well
# within the circle every launcher's mask leaves whole.
find_program(AELORIA_RSVG_CONVERT rsvg-convert REQUIRED)
set(aeloria_icon_art ${PROJECT_SOURCE_DIR}/content/art/characters/bunny/preview.svg)
set(aeloria_sky "#7fccff")
set(aeloria_out $<TARGET_FILE_DIR:aeloria>)
function(aeloria_web_icon name size art_size)
    math(EXPR margin "(${size} - ${art_size}) / 2")
    add_custom_command(TARGET aeloria POST_BUILD
        COMMAND ${AELORIA_RSVG_CONVERT} -w ${art_size} -h ${art_size} --page-width ${size} --page-height ${size}
                --left ${margin} --top ${margin} -b "${aeloria_sky}" ${aeloria_icon_art} -o ${aeloria_out}/${name}
        VERBATIM)
endfunction()
aeloria_web_icon(icon-192.png 192 160)
aeloria_web_icon(icon-512.png 512 428)
aeloria_web_icon(icon-maskable-512.png 512 308)
aeloria_web_icon(apple-touch-icon.png 180 150)
# Late files: left out of the first download (aeloria.data) and fetched by the page once the menu's
# first frame is drawn; the offline worker keeps them like the rest. A file of the game's own at
# /PATH goes to late/PATH beside the page (scripts/web-stamp.sh lists every file under late/ for
# the page and the worker). The music is one: most of the first download's bytes, and the menu
# starts its loop when it arrives. A file added here must be left out of the preloads above.
set(aeloria_web_late_dir ${aeloria_out}/late)
add_custom_command(TARGET aeloria POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${aeloria_web_late_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content/music ${aeloria_web_late_dir}/content/music
    VERBATIM)
add_custom_command(TARGET aeloria POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${aeloria_web_dir}/index.html ${aeloria_web_dir}/manifest.webmanifest
            ${aeloria_out}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-stamp.sh ${aeloria_out}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-compress.sh ${aeloria_out}
    VERBATIM)

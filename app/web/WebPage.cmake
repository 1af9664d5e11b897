# The browser build: the game as aeloria.js + aeloria.wasm + aeloria.data (the content), next to
# our own page. Included from app/CMakeLists.txt when building with emscripten.
set(aeloria_web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
# The game's text face is looked up where Debian installs it; the page's file system has it there too.
set(aeloria_web_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

target_link_options(aeloria PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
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
    "SHELL:--exclude-file '*.md'")
set_target_properties(aeloria PROPERTIES LINK_DEPENDS ${aeloria_web_dir}/pre.js)

# The page and its script sit beside the game's files.
add_custom_command(TARGET aeloria POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${aeloria_web_dir}/index.html $<TARGET_FILE_DIR:aeloria>/index.html)

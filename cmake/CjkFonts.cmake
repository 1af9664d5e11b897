# The fonts of the Chinese, Japanese and Korean texts, cut at build time out of Debian's Noto CJK
# collection to the characters of each language table (scripts/font-subset.py): the whole faces
# are 20 MB each. For each table whose language needs one, OUTPUT_DIR gets CODE.otf (its texts and
# every table's language name, loaded when that language is chosen) and names/CODE.otf (only its
# own language name, always loaded, so the language picker reads in any language).
#
#   aeloria_cjk_fonts(TARGET name TABLE_DIR dir OUTPUT_DIR dir)
#
# TARGET builds them; the variable <TARGET>_NAME_FONTS lists the names' fonts afterwards (empty
# when no table needs a font).

option(AELORIA_CJK_FONTS "Build the Chinese, Japanese and Korean fonts from fonts-noto-cjk" ON)
set(AELORIA_CJK_COLLECTION /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
    CACHE FILEPATH "The Noto Sans CJK collection the language fonts are cut from (the game's texts are bold)")
# The face of each language: the same character is drawn differently in each of them.
set(aeloria_cjk_face_ja "Noto Sans CJK JP Bold")
set(aeloria_cjk_face_ko "Noto Sans CJK KR Bold")
set(aeloria_cjk_face_zh-Hans "Noto Sans CJK SC Bold")
set(aeloria_cjk_face_zh-Hant "Noto Sans CJK TC Bold")

# A Python that has fontTools: Debian's own, which python3-fonttools installs into, even when
# another python3 comes first on the PATH.
function(aeloria_find_font_python out)
    if(AELORIA_FONT_PYTHON)
        set(${out} ${AELORIA_FONT_PYTHON} PARENT_SCOPE)
        return()
    endif()
    find_program(aeloria_path_python NAMES python3)
    foreach(candidate /usr/bin/python3 ${aeloria_path_python})
        if(EXISTS ${candidate})
            execute_process(COMMAND ${candidate} -c "import fontTools.subset"
                            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
            if(NOT failed)
                set(AELORIA_FONT_PYTHON ${candidate} CACHE FILEPATH "The Python that cuts the CJK fonts (has fontTools)")
                set(${out} ${candidate} PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

function(aeloria_cjk_fonts)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;TABLE_DIR;OUTPUT_DIR" "")
    add_custom_target(${arg_TARGET})
    set(${arg_TARGET}_NAME_FONTS "" PARENT_SCOPE)
    if(NOT AELORIA_CJK_FONTS)
        return()
    endif()
    file(GLOB tables CONFIGURE_DEPENDS ${arg_TABLE_DIR}/*.json)
    set(cjk_tables "")
    foreach(table ${tables})
        get_filename_component(code ${table} NAME_WE)
        if(DEFINED aeloria_cjk_face_${code})
            list(APPEND cjk_tables ${table})
        endif()
    endforeach()
    if(NOT cjk_tables)
        return()
    endif()
    aeloria_find_font_python(python)
    if(NOT python)
        message(FATAL_ERROR "The Chinese, Japanese and Korean fonts are cut with fontTools, which no python3 here "
                            "has: install python3-fonttools (scripts/setup.sh does), or configure with "
                            "-DAELORIA_CJK_FONTS=OFF to build without them (those texts then show as boxes).")
    endif()
    if(NOT EXISTS ${AELORIA_CJK_COLLECTION})
        message(FATAL_ERROR "The Chinese, Japanese and Korean fonts are cut from ${AELORIA_CJK_COLLECTION}, which "
                            "is missing: install fonts-noto-cjk (scripts/setup.sh does), set AELORIA_CJK_COLLECTION, "
                            "or configure with -DAELORIA_CJK_FONTS=OFF.")
    endif()
    set(script ${PROJECT_SOURCE_DIR}/scripts/font-subset.py)
    set(outputs "")
    set(name_fonts "")
    foreach(table ${cjk_tables})
        get_filename_component(code ${table} NAME_WE)
        set(face ${aeloria_cjk_face_${code}})
        add_custom_command(OUTPUT ${arg_OUTPUT_DIR}/${code}.otf
            COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_OUTPUT_DIR}
            COMMAND ${python} ${script} --collection ${AELORIA_CJK_COLLECTION} --face ${face} --table ${table}
                    --names ${tables} --output ${arg_OUTPUT_DIR}/${code}.otf
            DEPENDS ${script} ${tables}
            COMMENT "Cutting the ${code} font out of ${face}"
            VERBATIM)
        add_custom_command(OUTPUT ${arg_OUTPUT_DIR}/names/${code}.otf
            COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_OUTPUT_DIR}/names
            COMMAND ${python} ${script} --collection ${AELORIA_CJK_COLLECTION} --face ${face} --names-of ${table}
                    --output ${arg_OUTPUT_DIR}/names/${code}.otf
            DEPENDS ${script} ${table}
            COMMENT "Cutting the font of the name \"${code}\" out of ${face}"
            VERBATIM)
        list(APPEND outputs ${arg_OUTPUT_DIR}/${code}.otf ${arg_OUTPUT_DIR}/names/${code}.otf)
        list(APPEND name_fonts ${arg_OUTPUT_DIR}/names/${code}.otf)
    endforeach()
    add_custom_target(${arg_TARGET}_files ALL DEPENDS ${outputs})
    add_dependencies(${arg_TARGET} ${arg_TARGET}_files)
    set(${arg_TARGET}_NAME_FONTS ${name_fonts} PARENT_SCOPE)
endfunction()

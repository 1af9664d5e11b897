# aeloria_header_check: every header of the layers compiled on its own (twice in a row, for its
# include guard), so that each one includes what it uses and none leans on what came before it.
# Not part of the default build; tools/check-layers.sh builds it.

file(GLOB_RECURSE aeloria_checked_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/framework/*.h ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/app/*.h)
if(TARGET aeloria_server_lib)
    file(GLOB_RECURSE aeloria_server_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/server/*.h)
    list(APPEND aeloria_checked_headers ${aeloria_server_headers})
endif()

set(aeloria_header_sources)
foreach(header ${aeloria_checked_headers})
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp)
    # Rewritten only when it changes, so an unchanged header is not compiled again.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND aeloria_header_sources ${source})
endforeach()

add_library(aeloria_header_check OBJECT EXCLUDE_FROM_ALL ${aeloria_header_sources})
set_target_properties(aeloria_header_check PROPERTIES UNITY_BUILD OFF)
target_link_libraries(aeloria_header_check PRIVATE aeloria_app)
if(TARGET aeloria_server_lib)
    target_link_libraries(aeloria_header_check PRIVATE aeloria_server_lib)
endif()

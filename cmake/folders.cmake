# How folders add themselves to a target. A folder's sources go to QEL_TARGET, which it inherits from its parent.

function(qel_sources)
    target_sources(${QEL_TARGET} PRIVATE ${ARGN})
endfunction()

function(qel_folders)
    set(folders ${ARGN})
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Makes the library qel_<name> from src/<name>. It does not build if a file includes from a layer in NEVER_INCLUDES.
function(qel_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "ABOVE;USES;PRECOMPILED;NEVER_INCLUDES")
    set(QEL_TARGET qel_${name})
    add_library(${QEL_TARGET} STATIC ${name}/CMakeLists.txt)
    set_target_properties(${QEL_TARGET} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${QEL_TARGET} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # Nothing of the game runs before main: an object at namespace scope that takes code to make or to
    # destroy, such as a registration by a static initialiser, does not build.
    target_compile_options(${QEL_TARGET} PRIVATE ${layer_PRECOMPILED} -Wglobal-constructors)
    target_link_libraries(${QEL_TARGET} PUBLIC ${layer_ABOVE} PRIVATE ${layer_USES})
    add_custom_command(TARGET ${QEL_TARGET} PRE_LINK
                       COMMAND ${PROJECT_SOURCE_DIR}/cmake/forbid_includes ${name} ${layer_NEVER_INCLUDES}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    add_subdirectory(${name})
endfunction()

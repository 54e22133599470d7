# Precompiles the system headers once per machine. CMake's own precompiled header lives in the build folder, which
# makes every object differ between checkouts and so defeats the compiler cache.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(QEL_HEADER_CACHE $ENV{XDG_CACHE_HOME}/qel/headers)
elseif(DEFINED ENV{HOME})
    set(QEL_HEADER_CACHE $ENV{HOME}/.cache/qel/headers)
else()
    set(QEL_HEADER_CACHE ${PROJECT_BINARY_DIR}/headers)
endif()

# Sets `result` to the compile options that load the given headers of this folder, precompiled as one.
function(qel_precompile result)
    set(text "")
    foreach(header IN LISTS ARGN)
        file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${header} headerText)
        string(APPEND text "${headerText}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${header})
    endforeach()

    # Keyed by the preprocessed text, so that an upgraded library gets a new entry.
    set(probe ${PROJECT_BINARY_DIR}/${result}.h)
    file(WRITE ${probe} "${text}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${QEL_LANGUAGE_FLAGS} -E -P -x c++ ${probe}
                    OUTPUT_VARIABLE expanded COMMAND_ERROR_IS_FATAL ANY)
    string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION} ${QEL_LANGUAGE_FLAGS} ${expanded}")

    set(folder ${QEL_HEADER_CACHE}/${key})
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${folder}/system.pch)
        file(WRITE ${folder}/system.h "${text}")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${QEL_LANGUAGE_FLAGS} -fpch-instantiate-templates
                                -Xclang -fno-pch-timestamp -x c++-header ${folder}/system.h -o ${folder}/system.pch
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/system.pch)
    set(${result} "SHELL:-Xclang -include-pch -Xclang \"${folder}/system.pch\"" PARENT_SCOPE)
endfunction()

qel_precompile(QEL_SYSTEM_HEADERS system_headers.h)
qel_precompile(QEL_TEST_HEADERS system_headers.h test_headers.h)

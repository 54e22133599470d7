# Precompiles the most used headers once per machine. CMake's own precompiled header lives in the build folder, which
# makes every object differ between checkouts and so defeats the compiler cache.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(QEL_HEADER_CACHE $ENV{XDG_CACHE_HOME}/qel/headers)
elseif(DEFINED ENV{HOME})
    set(QEL_HEADER_CACHE $ENV{HOME}/.cache/qel/headers)
else()
    set(QEL_HEADER_CACHE ${PROJECT_BINARY_DIR}/headers)
endif()

set(QEL_SOURCES ${PROJECT_SOURCE_DIR}/src)

# Sets `result` to the files that a header includes, however indirectly.
function(qel_list_includes result header)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${QEL_LANGUAGE_FLAGS} -I${QEL_SOURCES} -M -MT all -x c++ ${header}
                    OUTPUT_VARIABLE rule COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\\\n" "" rule "${rule}")
    separate_arguments(files UNIX_COMMAND "${rule}")
    list(SUBLIST files 2 -1 files) # After "all:" and the header itself.
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Sets `result` to the compile options that load the given headers of this folder, precompiled as one.
function(qel_precompile result)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ OUTPUT_VARIABLE lists)
    set(text "")
    foreach(list IN LISTS lists)
        file(READ ${list} listText)
        string(APPEND text "${listText}")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/${result}.h "${text}")
    qel_list_includes(includes ${PROJECT_BINARY_DIR}/${result}.h)

    # An edited header of ours or an upgraded library gives a new key.
    set(key "${CMAKE_CXX_COMPILER_VERSION} ${QEL_LANGUAGE_FLAGS} ${text}")
    set(ours "")
    foreach(include IN LISTS includes)
        cmake_path(IS_PREFIX QEL_SOURCES ${include} isOurs)
        if(isOurs)
            list(APPEND ours ${include})
            file(SHA1 ${include} version)
        else()
            file(TIMESTAMP ${include} version UTC)
        endif()
        string(APPEND key " ${version}")
    endforeach()
    string(SHA1 key "${key}")

    set(folder ${QEL_HEADER_CACHE}/${key})
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${folder}/all.pch)
        # The entry must outlive this checkout, so it holds copies of our headers. Messages still name the originals.
        foreach(include IN LISTS ours)
            file(RELATIVE_PATH name ${QEL_SOURCES} ${include})
            file(READ ${include} headerText)
            file(WRITE ${folder}/${name} "#line 1 \"src/${name}\"\n${headerText}")
        endforeach()
        file(WRITE ${folder}/all.h "${text}")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${QEL_LANGUAGE_FLAGS} -iquote ${folder} -fpch-instantiate-templates
                                -Xclang -fno-pch-timestamp -x c++-header ${folder}/all.h -o ${folder}/all.pch
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists} ${ours} ${folder}/all.pch)
    set(${result} "SHELL:-iquote \"${folder}\" -Xclang -include-pch -Xclang \"${folder}/all.pch\"" PARENT_SCOPE)
endfunction()

qel_precompile(QEL_SYSTEM_HEADERS system_headers.h)
qel_precompile(QEL_GAME_HEADERS system_headers.h game_headers.h)
qel_precompile(QEL_TEST_HEADERS system_headers.h game_headers.h test_headers.h)

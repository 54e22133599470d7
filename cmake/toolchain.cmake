# Compiler flags, the linker and the compiler cache.

set(QEL_FLAGS "-O0" CACHE STRING "Optimisation, debugging and sanitizer flags; each preset sets its own")
separate_arguments(presetFlags UNIX_COMMAND "${QEL_FLAGS}")

# The flags that change the meaning of code. The precompiled headers are built with the same.
set(QEL_LANGUAGE_FLAGS -std=c++20 -pthread -ffp-contract=off ${presetFlags})

add_compile_options(${QEL_LANGUAGE_FLAGS} -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
add_link_options(-fuse-ld=mold -pthread ${presetFlags})

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Thin archives point at their objects, so changing one file does not copy a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# These settings let every checkout on a machine share its objects with the others.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

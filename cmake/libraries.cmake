# The libraries that the game uses. tools/packages.txt lists the packages that provide them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(Svg REQUIRED IMPORTED_TARGET librsvg-2.0 cairo libxml-2.0)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Notify REQUIRED IMPORTED_TARGET libnotify)
pkg_check_modules(Pcre REQUIRED IMPORTED_TARGET libpcre2-8)

# SDL_mixer passes on its own dependencies' feature macros, which clash with the precompiled headers.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")

find_package(fmt REQUIRED)
find_package(simdjson REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# The third-party libraries that only platform/*.cpp may see.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(CLI11 REQUIRED)

# Debian ships Recast/Detour without pkg-config or a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(sniper_recast INTERFACE)
target_include_directories(sniper_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sniper_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# stb is header-only here; one .cpp in platform/ holds the implementations.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(sniper_stb INTERFACE)
target_include_directories(sniper_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

add_library(sniper_thirdparty INTERFACE)
add_library(sniper::thirdparty ALIAS sniper_thirdparty)
target_link_libraries(sniper_thirdparty INTERFACE
  PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL sniper_recast sniper_stb)

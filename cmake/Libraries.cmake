# The third-party libraries that only platform/*.cpp may see.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# The interface finds its font files through fontconfig.
pkg_check_modules(FONTCONFIG REQUIRED fontconfig)
# and reads them through FreeType, which is made to take hostile fonts.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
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
  PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL PkgConfig::FREETYPE sniper_recast sniper_stb)
# Only the library: the include folders pkg-config lists with it are
# FreeType's, which fontconfig.h, in a folder of the default path, never needs.
target_link_libraries(sniper_thirdparty INTERFACE ${FONTCONFIG_LINK_LIBRARIES})

# The folders of the headers above that only platform/*.cpp may include.
# Leaving them off the game's include path is not enough, since the system's
# default path (/usr/include) holds most of them: the layer check fails a
# game or app file that reaches one.
set(SNIPER_PLATFORM_ONLY_HEADERS
  ${BULLET_INCLUDE_DIRS} ${SDL2_INCLUDE_DIRS} ${OPENAL_INCLUDE_DIRS} ${FREETYPE_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR}
  ${STB_INCLUDE_DIR})
# epoxy and the GL headers it stands for, and fontconfig, come in as folders of the default path.
foreach(header epoxy/gl.h GL/gl.h GLES/gl.h GLES2/gl2.h GLES3/gl3.h EGL/egl.h KHR/khrplatform.h fontconfig/fontconfig.h)
  string(MAKE_C_IDENTIFIER "SNIPER_${header}_DIR" found)
  find_path(${found} ${header})
  if(${found})
    cmake_path(GET header PARENT_PATH folder)
    list(APPEND SNIPER_PLATFORM_ONLY_HEADERS ${${found}}/${folder})
  endif()
endforeach()
foreach(folder ${SNIPER_PLATFORM_ONLY_HEADERS})
  # A search root here would forbid the standard library as well.
  if(folder MATCHES "^/usr(/local)?/include/?$")
    message(FATAL_ERROR "A platform-only header folder is a whole search root: ${folder}")
  endif()
endforeach()

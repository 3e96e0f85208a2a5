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

# The folders of the headers above that only platform/*.cpp may include, by
# library, as the layer rules (tests/layers) name them. Leaving them off the
# game's include path is not enough, since the system's default path
# (/usr/include) holds most of them: the rules fail a game or app file that
# reaches one, and keep SDL, GL, OpenAL and fontconfig to their own corners
# of the platform.
set(SNIPER_LIBRARY_FOLDERS "")
function(sniper_library_folders name)
  foreach(folder ${ARGN})
    # A search root here would forbid the standard library as well.
    if(folder MATCHES "^/usr(/local)?/include/?$")
      message(FATAL_ERROR "A platform-only header folder of ${name} is a whole search root: ${folder}")
    endif()
    list(APPEND SNIPER_LIBRARY_FOLDERS "${name}=${folder}")
  endforeach()
  set(SNIPER_LIBRARY_FOLDERS ${SNIPER_LIBRARY_FOLDERS} PARENT_SCOPE)
endfunction()
# The folder a header of the default path sits in, e.g. /usr/include/epoxy for epoxy/gl.h.
function(sniper_header_folder out header)
  string(MAKE_C_IDENTIFIER "SNIPER_${header}_DIR" found)
  find_path(${found} ${header})
  set(${out} "" PARENT_SCOPE)
  if(${found})
    cmake_path(GET header PARENT_PATH folder)
    set(${out} ${${found}}/${folder} PARENT_SCOPE)
  endif()
endfunction()
sniper_library_folders(SDL ${SDL2_INCLUDE_DIRS})
sniper_library_folders(Bullet ${BULLET_INCLUDE_DIRS})
sniper_library_folders(OpenAL ${OPENAL_INCLUDE_DIRS})
sniper_library_folders(Recast ${RECAST_INCLUDE_DIR})
sniper_library_folders(stb ${STB_INCLUDE_DIR})
sniper_library_folders(FreeType ${FREETYPE_INCLUDE_DIRS})
# epoxy and the GL headers it stands for come in as folders of the default path.
foreach(header epoxy/gl.h GL/gl.h GLES/gl.h GLES2/gl2.h GLES3/gl3.h EGL/egl.h KHR/khrplatform.h)
  sniper_header_folder(folder ${header})
  sniper_library_folders(GL ${folder})
endforeach()
sniper_header_folder(folder fontconfig/fontconfig.h)
sniper_library_folders(fontconfig ${folder})

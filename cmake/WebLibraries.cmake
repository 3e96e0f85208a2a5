# The third-party libraries of the WebAssembly build (emscripten). SDL2,
# Bullet, Recast/Detour and FreeType come from SNIPER_WEB_DEPS, where scripts/setup-web
# built them from Debian's sources; OpenAL and WebGL 2 are emscripten's own.
# The header-only libraries are Debian's, reached through a folder of links of
# their own: all of /usr/include would bring the desktop's C library headers.
set(SNIPER_WEB_DEPS "$ENV{HOME}/.cache/sniper-web" CACHE PATH "Where scripts/setup-web built the web libraries")
set(web_prefix ${SNIPER_WEB_DEPS}/prefix)
if(NOT EXISTS ${web_prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${web_prefix}: run scripts/setup-web first")
endif()

set(header_root ${PROJECT_BINARY_DIR}/include/web-headers)
file(MAKE_DIRECTORY ${header_root})
foreach(folder nlohmann fmt CLI glm stb)
  if(NOT EXISTS ${header_root}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${header_root}/${folder} SYMBOLIC)
  endif()
endforeach()

function(sniper_header_only target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${header_root} ${ARGN})
endfunction()
sniper_header_only(nlohmann_json::nlohmann_json)
sniper_header_only(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
sniper_header_only(glm::glm)
sniper_header_only(CLI11::CLI11)
sniper_header_only(Threads::Threads)

add_library(sniper_stb INTERFACE)
target_include_directories(sniper_stb SYSTEM INTERFACE ${header_root}/stb)

add_library(sniper_thirdparty INTERFACE)
add_library(sniper::thirdparty ALIAS sniper_thirdparty)
# web/include stands in for the desktop header the browser has no copy of.
target_include_directories(sniper_thirdparty SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/web/include
  ${web_prefix}/include ${web_prefix}/include/SDL2 ${web_prefix}/include/bullet ${web_prefix}/include/recastnavigation
  ${web_prefix}/include/freetype2)
target_link_libraries(sniper_thirdparty INTERFACE
  ${web_prefix}/lib/libSDL2.a
  ${web_prefix}/lib/libBulletDynamics.a ${web_prefix}/lib/libBulletCollision.a ${web_prefix}/lib/libLinearMath.a
  ${web_prefix}/lib/libDetourCrowd.a ${web_prefix}/lib/libDetour.a ${web_prefix}/lib/libRecast.a
  ${web_prefix}/lib/libfreetype.a
  sniper_stb openal)

# A throw must unwind, as on the desktop: without this it aborts.
add_compile_options(-fexceptions)
# Its clang finds coroutines under std::experimental, and says so on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# CMake knows no whole-archive linking for emscripten; its linker has GNU ld's flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

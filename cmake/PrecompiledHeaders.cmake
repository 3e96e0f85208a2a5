# Headers nearly every file opens, compiled once per target instead of once
# per file: the standard library, GLM, fmt and the component header. They
# hold nothing a layer may not see (no SDL, GL, Bullet or Detour), so the
# layer rules stay as they are; the tests add GoogleTest and the engine.
set(SNIPER_PRECOMPILED
  <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <limits> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <glm/geometric.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
  <fmt/format.h>
  <platform/engine/scene/Component.h>)

# ccache reuses a compile that used a precompiled header only when told the
# header's macros and time stamps may be taken as they are, and with GCC
# when the header's name goes through the preprocessor.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()

function(sniper_precompile target)
  target_precompile_headers(${target} PRIVATE ${SNIPER_PRECOMPILED} ${ARGN})
endfunction()

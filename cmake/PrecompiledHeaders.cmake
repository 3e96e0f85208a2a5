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

# No ccache sloppiness for the precompiled headers: told to take a header's
# time stamps as they are, ccache handed back a precompiled header made from
# a header's old text after a merge changed it, and every file then failed
# to build. ccache leaves compiles that use one to the compiler.

function(sniper_precompile target)
  target_precompile_headers(${target} PRIVATE ${SNIPER_PRECOMPILED} ${ARGN})
endfunction()

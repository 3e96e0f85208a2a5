# Plants one include in a small tree of its own, for each case of the table
# below, builds the planted files with Ninja and the flags of a real file of
# the same layer (preprocessing only, so it takes a second), and runs the
# layer rules on that build's record: each rule must fail on its planted
# include and pass where its own corner may reach.
#
#   cmake -DCOMPILE_COMMANDS=<compile_commands.json> -DSOURCE_DIR=<the real tree>
#         -DWORK_DIR=<scratch folder> -DNINJA=<ninja> -DRULES=<layer_rules>
#         "-DLIBRARIES=<NAME=folder;...>" -P LayerRulesTest.cmake

cmake_minimum_required(VERSION 3.24)

foreach(required COMPILE_COMMANDS SOURCE_DIR WORK_DIR NINJA RULES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "LayerRulesTest: ${required} is not set")
  endif()
endforeach()

set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${WORK_DIR})

# A platform header that wraps GL, and a game header, for the cases that
# reach them by a relative path.
file(WRITE ${tree}/platform/Wraps.h "#pragma once\n#include <epoxy/gl.h>\n")
file(WRITE ${tree}/game/Planted.h "#pragma once\n")
# A target's precompiled header, as CMake names it beside the target's
# objects, that drags SDL into the game: every object of that target reaches it.
file(WRITE ${tree}/game/Precompiled.cpp "#include <SDL2/SDL.h>\n")

# where the planted file sits | the planted line | passes? | what the failure says
set(cases
  "platform|#include \"game/state/Constants.h\"|no|game/state/Constants.h: No such file"
  "platform|#include \"../game/Planted.h\"|no|platform/ never reaches game/ or app/: reaches game/Planted.h"
  "game|#include <SDL2/SDL.h>|no|only the platform may use: reaches /usr/include/SDL2/SDL.h"
  "game|#include <recastnavigation/DetourNavMesh.h>|no|only the platform may use: reaches /usr/include/recastnavigation/DetourNavMesh.h"
  "game|#include \"../platform/Wraps.h\"|no|only the platform may use: reaches /usr/include/epoxy/gl.h through game/Planted5.cpp -> platform/Wraps.h -> "
  "game|#include \"app/GameApp.h\"|no|app/GameApp.h: No such file"
  "game|#include \"platform/engine/scene/Component.h\"|yes|"
  "app|#include <AL/al.h>|no|only the platform may use: reaches /usr/include/AL/al.h"
  "app|#include \"game/state/Constants.h\"|yes|"
  "platform/engine/render|#include <SDL2/SDL.h>|no|SDL only in the SDL backend"
  "platform/engine/backend/sdl|#include <SDL.h>|yes|"
  "platform/engine/render|#include <epoxy/gl.h>|no|GL only through its one header"
  "platform/engine/backend/sdl|#include <GLES3/gl3.h>|no|GL only through its one header"
  "platform/engine/render|#include \"platform/engine/render/detail/GlApi.h\"|yes|"
  "platform/engine/physics|#include <AL/al.h>|no|OpenAL only in the audio output"
  "platform/engine/ui|#include <fontconfig/fontconfig.h>|no|fontconfig only in the OS backend"
  "platform/engine/backend/os|#include <fontconfig/fontconfig.h>|yes|"
  "platform/engine/render|#include <ft2build.h>|no|FreeType only in the interface's font"
  "platform/vehicle_physics|#include \"platform/engine/physics/detail/BulletConversions.h\"|no|a detail/ folder only from its own module: reaches platform/engine/physics/detail/BulletConversions.h"
  "platform/engine/physics|#include \"platform/engine/physics/detail/BulletConversions.h\"|yes|"
  "platform/engine/backend/sdl|#include \"platform/engine/render/Renderer.h\"|yes|"
  "platform/engine/core|#include \"platform/fps_kit/IronSights.h\"|no|the engine reaches no kit: reaches platform/fps_kit/IronSights.h"
  "platform/engine/core|#include \"platform/ad_services.h\"|no|the engine reaches no kit: reaches platform/ad_services.h"
  "platform/fps_kit|#include \"platform/engine/core/Engine.h\"|yes|"
  "game@precompiled|#include <string>|no|only the platform may use: reaches /usr/include/SDL2/SDL.h")

file(READ "${COMPILE_COMMANDS}" commands)

# The compile command of the first real file of `layer`, as a Ninja rule
# that preprocesses its input and records what it opened. CMake writes each
# entry's command on the line before its file; finding it there is much
# quicker than walking the JSON entry by entry.
function(layer_rule layer out)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder "${SOURCE_DIR}/${layer}/")
  if(NOT commands MATCHES "\"command\": \"([^\n]*)\",\n[ ]*\"file\": \"${folder}")
    message(FATAL_ERROR "no ${layer}/ file in ${COMPILE_COMMANDS}")
  endif()
  set(command "${CMAKE_MATCH_1}")
  string(REPLACE "\\\"" "\"" command "${command}")
  string(REPLACE "\\\\" "\\" command "${command}")
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -c [^ ]+" "" command "${command}")
  # The precompiled header is checked with the real build: here it would
  # only make each planted file slow to preprocess.
  string(REPLACE " -fpch-preprocess" "" command "${command}")
  string(REPLACE " -Winvalid-pch" "" command "${command}")
  string(REGEX REPLACE " -include [^ ]*cmake_pch[^ ]*" "" command "${command}")
  string(REPLACE "$" "$$" command "${command}")
  set(${out} "rule ${layer}\n  command = ${command} -E -MD -MF $out.d -o $out $in\n  depfile = $out.d\n  deps = gcc\n"
      PARENT_SCOPE)
endfunction()

set(ninja_file "")
foreach(layer platform game app)
  layer_rule(${layer} rule)
  string(APPEND ninja_file "${rule}")
endforeach()
string(APPEND ninja_file "build out/precompiled.dir/cmake_pch.hxx.gch: game ${tree}/game/Precompiled.cpp\n")
set(n 0)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 line)
  math(EXPR n "${n} + 1")
  # "folder@target": an object of that target, beside its precompiled header.
  set(target "out")
  if(folder MATCHES "^(.*)@(.*)$")
    set(folder ${CMAKE_MATCH_1})
    set(target "out/${CMAKE_MATCH_2}.dir")
  endif()
  string(REGEX MATCH "^[a-z]+" layer "${folder}")
  file(WRITE ${tree}/${folder}/Planted${n}.cpp "${line}\n")
  string(APPEND ninja_file "build ${target}/Planted${n}.i: ${layer} ${tree}/${folder}/Planted${n}.cpp\n")
endforeach()
file(WRITE ${WORK_DIR}/build.ninja "${ninja_file}")

# A planted include the layer's include root cannot find does not build:
# that is the first line of defence, and Ninja goes on with the others.
execute_process(COMMAND ${NINJA} -C ${WORK_DIR} -k 0 -j 4
                OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
set(arguments --ninja ${NINJA} --build ${WORK_DIR} --source ${SOURCE_DIR} --source ${tree})
foreach(library IN LISTS LIBRARIES)
  list(APPEND arguments --library ${library})
endforeach()
execute_process(COMMAND ${RULES} ${arguments}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 2)
  message(FATAL_ERROR "the layer rules could not check the planted build:\n${output}\n${build_output}")
endif()
string(APPEND output "\n${build_output}")

set(failed 0)
set(n 0)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  string(REGEX REPLACE "@.*" "" folder "${folder}")
  list(GET fields 1 line)
  list(GET fields 2 passes)
  list(LENGTH fields width)
  set(expected "")
  if(width GREATER 3)
    list(GET fields 3 expected)
  endif()
  math(EXPR n "${n} + 1")
  # Every line about this planted file: the rules' faults and the compiler's errors.
  set(planted "${folder}/Planted${n}.cpp")
  string(REPLACE "." "\\." pattern "${planted}")
  string(REGEX MATCHALL "[^\n]*${pattern}:[^\n]*" said "${output}")
  set(ok FALSE)
  if(passes STREQUAL "yes" AND NOT said)
    set(ok TRUE)
  elseif(passes STREQUAL "no")
    string(FIND "${said}" "${expected}" found)
    if(found GREATER_EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    math(EXPR failed "${failed} + 1")
    message("FAILED ${planted} with ${line}: expected it to pass: ${passes}, naming '${expected}'; about it was said:\n${said}")
  endif()
endforeach()

# Without a record (a folder never built with Ninja) the check cannot pass.
file(MAKE_DIRECTORY ${WORK_DIR}/unbuilt)
execute_process(COMMAND ${RULES} ${arguments} --build ${WORK_DIR}/unbuilt
                RESULT_VARIABLE unbuilt OUTPUT_VARIABLE unbuilt_output ERROR_VARIABLE unbuilt_output)
string(FIND "${unbuilt_output}" "no build record" says_why)
if(NOT unbuilt EQUAL 2 OR says_why LESS 0)
  math(EXPR failed "${failed} + 1")
  message("FAILED a folder with no build record: expected exit 2 naming it, got ${unbuilt}:\n${unbuilt_output}")
endif()

if(failed GREATER 0)
  message(FATAL_ERROR "${failed} of ${n} planted includes did not end as expected; everything said:\n${output}")
endif()
message(STATUS "${n} planted includes ended as expected")

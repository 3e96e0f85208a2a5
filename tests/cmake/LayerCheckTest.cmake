# Plants one include in a small tree of its own and runs the layer check on
# it, with the build flags of a real file of the same layer, for each case of
# the table below.
#
#   cmake -DCOMPILE_COMMANDS=<compile_commands.json> -DSOURCE_DIR=<the real tree>
#         -DWORK_DIR=<scratch folder> "-DPLATFORM_ONLY=<folder;...>" -P LayerCheckTest.cmake

cmake_minimum_required(VERSION 3.24)

set(check ${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayerCheck.cmake)
set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${WORK_DIR})

# A platform header that wraps a library only the platform may use, and a game
# header, for the cases that reach them by a relative path.
file(WRITE ${tree}/platform/Wraps.h "#pragma once\n#include <epoxy/gl.h>\n")
file(WRITE ${tree}/game/Planted.h "#pragma once\n")

# layer | the planted line | passes? | what the failure names
set(cases
  "platform|#include \"game/state/Constants.h\"|no|game/state/Constants.h: No such file"
  "platform|#include \"../game/Planted.h\"|no|reaches game/ through"
  "platform|#include <SDL2/SDL.h>|yes|"
  "game|#include <SDL2/SDL.h>|no|SDL2/ through /usr/include/SDL2/SDL.h"
  "game|#include <recastnavigation/DetourNavMesh.h>|no|recastnavigation/ through"
  "game|#include \"../platform/Wraps.h\"|no|epoxy/ through platform/Wraps.h -> "
  "game|#include \"app/GameApp.h\"|no|app/GameApp.h: No such file"
  "game|#include \"platform/engine/scene/Component.h\"|yes|"
  "app|#include <AL/al.h>|no|AL/ through"
  "app|#include \"game/state/Constants.h\"|yes|")

file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

# The compile command of the first real file of `layer`, made to build `planted`.
function(planted_entry layer planted out)
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    string(FIND "${file}" "${SOURCE_DIR}/${layer}/" at)
    if(at EQUAL 0)
      string(JSON command GET "${commands}" ${i} command)
      string(REPLACE "${file}" "${planted}" command "${command}")
      string(REPLACE "\\" "\\\\" command "${command}")
      string(REPLACE "\"" "\\\"" command "${command}")
      string(JSON entry GET "${commands}" ${i})
      string(JSON entry SET "${entry}" file "\"${planted}\"")
      string(JSON entry SET "${entry}" command "\"${command}\"")
      set(${out} "${entry}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no ${layer}/ file in ${COMPILE_COMMANDS}")
endfunction()

set(failed 0)
set(n 0)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 layer)
  list(GET fields 1 line)
  list(GET fields 2 passes)
  list(LENGTH fields width)
  set(expected "")
  if(width GREATER 3)
    list(GET fields 3 expected)
  endif()
  math(EXPR n "${n} + 1")

  set(planted ${tree}/${layer}/Planted${n}.cpp)
  file(WRITE ${planted} "${line}\n")
  planted_entry(${layer} ${planted} entry)
  file(WRITE ${WORK_DIR}/case${n}.json "[${entry}]")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCOMPILE_COMMANDS=${WORK_DIR}/case${n}.json -DSOURCE_DIR=${tree}
            -DLAYER=${layer} "-DPLATFORM_ONLY=${PLATFORM_ONLY}" -P ${check}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(REMOVE ${planted})

  if(passes STREQUAL "yes")
    set(ok FALSE)
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${output}" "${expected}" found)
    set(ok FALSE)
    if(NOT result EQUAL 0 AND found GREATER_EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    math(EXPR failed "${failed} + 1")
    message("FAILED ${layer}/ with ${line}: expected it to pass: ${passes}, naming '${expected}'; the check said:\n${output}")
  endif()
endforeach()

if(failed GREATER 0)
  message(FATAL_ERROR "${failed} of ${n} layer check cases failed")
endif()
message(STATUS "${n} layer check cases as expected")

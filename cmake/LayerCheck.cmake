# Fails when a source file of one layer reaches a header its layer may not
# see. It asks the compiler, with each file's own build flags, which headers
# the file opens, so a header reached through another one, or by a relative
# path, counts as much as a direct include:
#
#   platform/  nothing of game/ or app/
#   game/      nothing of app/, and no header only the platform may use
#   app/       no header only the platform may use
#
# The include roots already keep game/ and app/ out of the platform's reach;
# this also catches what they cannot: the third-party headers in the system's
# default search path (SDL, GL, OpenAL, Bullet, Recast/Detour, stb), and
# relative paths.
#
#   cmake -DCOMPILE_COMMANDS=<compile_commands.json> -DSOURCE_DIR=<tree>
#         -DLAYER=<platform|game|app> "-DPLATFORM_ONLY=<folder;...>"
#         -P LayerCheck.cmake
#
# SOURCE_DIR decides which entries of the compile commands are the layer's
# files; PLATFORM_ONLY lists the folders of the headers only the platform may use.

cmake_minimum_required(VERSION 3.24)

foreach(required COMPILE_COMMANDS SOURCE_DIR LAYER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "LayerCheck: ${required} is not set")
  endif()
endforeach()

if(LAYER STREQUAL "platform")
  set(forbidden_folders game app)
  set(forbidden_headers "")
elseif(LAYER STREQUAL "game")
  set(forbidden_folders app)
  set(forbidden_headers ${PLATFORM_ONLY})
elseif(LAYER STREQUAL "app")
  set(forbidden_folders "")
  set(forbidden_headers ${PLATFORM_ONLY})
else()
  message(FATAL_ERROR "LayerCheck: unknown layer '${LAYER}'")
endif()

cmake_path(NORMAL_PATH SOURCE_DIR OUTPUT_VARIABLE source_dir)
string(REGEX REPLACE "/$" "" source_dir "${source_dir}")

# A path the compiler opened, without "." and ".." and with the links of the
# layers' include roots followed back into the tree.
function(resolve path out)
  if(path MATCHES "^/usr/(include|lib)/")
    cmake_path(NORMAL_PATH path OUTPUT_VARIABLE resolved)
  else()
    file(REAL_PATH "${path}" resolved)
  endif()
  set(${out} "${resolved}" PARENT_SCOPE)
endfunction()

# What the layer may not see that `header` is, or empty.
function(forbidden_reach header out)
  set(reach "")
  foreach(folder IN LISTS forbidden_folders)
    string(FIND "${header}" "${source_dir}/${folder}/" at)
    if(at EQUAL 0)
      set(reach "${folder}/")
    endif()
  endforeach()
  foreach(folder IN LISTS forbidden_headers)
    string(FIND "${header}" "${folder}/" at)
    if(at EQUAL 0)
      set(reach "${folder}/")
    endif()
  endforeach()
  set(${out} "${reach}" PARENT_SCOPE)
endfunction()

function(shown path out)
  file(RELATIVE_PATH relative "${source_dir}" "${path}")
  if(relative MATCHES "^\\.\\./")
    set(relative "${path}")
  endif()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
set(faults "")
set(checked 0)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    cmake_path(NORMAL_PATH file)
    string(FIND "${file}" "${source_dir}/${LAYER}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    string(JSON directory GET "${commands}" ${i} directory)
    string(JSON command GET "${commands}" ${i} command)
    separate_arguments(args UNIX_COMMAND "${command}")
    # Preprocess only, listing every header opened (-H) with its depth.
    list(FIND args "-o" output)
    if(output GREATER_EQUAL 0)
      list(REMOVE_AT args ${output})
      list(REMOVE_AT args ${output})
    endif()
    execute_process(COMMAND ${args} -E -H -o /dev/null
                    WORKING_DIRECTORY "${directory}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE listing)
    math(EXPR checked "${checked} + 1")
    shown("${file}" file_shown)
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    if(NOT result EQUAL 0)
      set(problem "does not build with its layer's includes")
      foreach(line IN LISTS lines)
        if(line MATCHES "error: (.*)$")
          set(problem "${CMAKE_MATCH_1}")
          break()
        endif()
      endforeach()
      list(APPEND faults "${file_shown}: ${problem}")
      continue()
    endif()
    # Only where a forbidden header is first reached: what it opens in turn
    # is its own business.
    set(chain "")
    set(inside_depth 0)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^(\\.+) (.+)$")
        continue()
      endif()
      string(LENGTH "${CMAKE_MATCH_1}" depth)
      set(opened "${CMAKE_MATCH_2}")
      if(inside_depth GREATER 0 AND depth GREATER inside_depth)
        continue()
      endif()
      set(inside_depth 0)
      math(EXPR keep "${depth} - 1")
      list(SUBLIST chain 0 ${keep} chain)
      resolve("${opened}" header)
      forbidden_reach("${header}" reach)
      if(reach)
        set(path "")
        foreach(step IN LISTS chain)
          string(APPEND path "${step} -> ")
        endforeach()
        list(APPEND faults "${file_shown}: reaches ${reach} through ${path}${opened}")
        set(inside_depth ${depth})
      endif()
      shown("${header}" header_shown)
      list(APPEND chain "${header_shown}")
    endforeach()
  endforeach()
endif()

if(checked EQUAL 0)
  message(FATAL_ERROR "LayerCheck: no file of ${LAYER}/ under ${source_dir} in ${COMPILE_COMMANDS}")
endif()
if(faults)
  list(LENGTH faults fault_count)
  string(REPLACE ";" "\n  " listed "${faults}")
  message(FATAL_ERROR "${LAYER}/ reaches what it may not see (${fault_count}):\n  ${listed}")
endif()
message(STATUS "${LAYER}/: ${checked} files see only what their layer may")

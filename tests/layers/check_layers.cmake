# Checks every quoted #include under a source folder against the layer matrix. Includes point one
# way only: a file may include its own layer and the layers below it, never one above.
#
#   cmake -DSRC_DIR=<src> [-DALLOW_FILE=<list>] [-DCORE_ORDER_FILE=<file>] -P check_layers.cmake
#
# Exits non-zero with one line per broken rule (file, include, rule). ALLOW_FILE lists known
# exceptions, one "<file> <include>" pair a line (paths relative to SRC_DIR, '#' starts a comment).
# CORE_ORDER_FILE (core_order.txt beside this script unless given) names core's subfolders bottom
# up on its first line.
#
# Three finer rules hold inside the layers:
#   - the UI kit (app/custom_widgets/) takes its data from the screen that owns it, so from core
#     it includes only the folders in kit_core_folders below, nothing of the shell (its own
#     level, which owns it) and nothing of data/;
#   - a feature (app/modules/<A>/) includes another feature B only through B's public header
#     app/modules/<B>/<B>_feature.h; the shared module bases in shared_module_folders may be
#     included by every feature;
#   - within core, a file in subfolder X includes X and the subfolders listed before X.
cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR OR NOT IS_DIRECTORY "${SRC_DIR}")
  message(FATAL_ERROR "check_layers: SRC_DIR is not a folder: '${SRC_DIR}'")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# Layers from the bottom up; each may include itself and everything listed before it.
# The theme (colours, fonts, tokens, its state) lies below everything that paints. shell and
# custom widgets are one level: the page frame uses the kit, the kit uses the theme.
# entry is the module's entry function and the host program, which start everything.
set(layer_order framework base l10n theme models data core shell modules routes entry)

# What the kit may see of core: names, settings readers, the image cache, pure stock rules. No
# session, service, navigation, storage or data code: a widget gets those values from its owner.
set(kit_core_folders constants config ui inventory)
# The kit sees nothing of the shell beside it: the theme lies below both (app/theme/). The start-up,
# the frame and the wiring are the kit's owners, never its suppliers.

# Module folders that are bases shared by several features, not features of their own.
set(shared_module_folders base login_flow order_workflow)

if(NOT CORE_ORDER_FILE)
  set(CORE_ORDER_FILE "${CMAKE_CURRENT_LIST_DIR}/core_order.txt")
endif()
if(NOT EXISTS "${CORE_ORDER_FILE}")
  message(FATAL_ERROR "check_layers: no core order file: '${CORE_ORDER_FILE}'")
endif()
file(STRINGS "${CORE_ORDER_FILE}" core_order_lines LIMIT_COUNT 1)
string(STRIP "${core_order_lines}" core_order)
string(REGEX REPLACE "[ \t]+" ";" core_order "${core_order}")

# The first folder of a path below a prefix ("app/core/utils/x.h" below "app/core/" is "utils"),
# or "" when the path is not below the prefix or lies directly in it.
function(folder_below prefix path out)
  set(${out} "" PARENT_SCOPE)
  string(LENGTH "${prefix}" len)
  string(SUBSTRING "${path}" 0 ${len} head)
  if(NOT head STREQUAL prefix)
    return()
  endif()
  string(SUBSTRING "${path}" ${len} -1 rest)
  string(FIND "${rest}" "/" slash)
  if(slash GREATER 0)
    string(SUBSTRING "${rest}" 0 ${slash} folder)
    set(${out} "${folder}" PARENT_SCOPE)
  endif()
endfunction()

# The finer rule an include between two files of allowed layers breaks, or "".
function(finer_rule file target out)
  set(${out} "" PARENT_SCOPE)
  string(FIND "${file}" "app/custom_widgets/" in_kit)
  if(in_kit EQUAL 0)
    folder_below("app/core/" "${target}" core_folder)
    string(FIND "${target}" "data/" to_data)
    string(FIND "${target}" "app/core/" to_core)
    string(FIND "${target}" "app/shell/" to_shell)
    if(to_data EQUAL 0 OR (to_core EQUAL 0 AND NOT core_folder IN_LIST kit_core_folders))
      string(REPLACE ";" ", " kit_text "${kit_core_folders}")
      set(${out} "the UI kit may include from core only ${kit_text}, and nothing of data (pass the value in from the owner)" PARENT_SCOPE)
    elseif(to_shell EQUAL 0)
      set(${out} "the UI kit includes nothing of the shell, which owns it (pass the value in; the theme is app/theme/, below the kit)" PARENT_SCOPE)
    endif()
    return()
  endif()

  folder_below("app/modules/" "${file}" from_feature)
  folder_below("app/modules/" "${target}" to_feature)
  if(from_feature AND to_feature AND NOT from_feature STREQUAL to_feature
     AND NOT to_feature IN_LIST shared_module_folders
     AND NOT target STREQUAL "app/modules/${to_feature}/${to_feature}_feature.h")
    set(${out} "a feature may include of another feature only its app/modules/${to_feature}/${to_feature}_feature.h" PARENT_SCOPE)
    return()
  endif()

  folder_below("app/core/" "${file}" from_core)
  folder_below("app/core/" "${target}" to_core)
  if(from_core AND to_core AND NOT from_core STREQUAL to_core)
    list(FIND core_order ${from_core} from_rank)
    list(FIND core_order ${to_core} to_rank)
    if(from_rank EQUAL -1 OR to_rank EQUAL -1)
      set(${out} "core/${from_core} or core/${to_core} is missing from the core order (${CORE_ORDER_FILE})" PARENT_SCOPE)
    elseif(to_rank GREATER from_rank)
      set(${out} "core/${from_core} may not include core/${to_core}, which lies above it in the core order" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The layer of a path relative to src/, or "" for a path outside every layer.
function(layer_of path out)
  set(prefixes
      "framework/" framework
      "app/base/" base
      "l10n/" l10n
      "app/theme/" theme
      "app/models/" models
      "data/" data
      "app/core/" core
      "app/shell/" shell
      "app/custom_widgets/" shell
      "app/modules/" modules
      "place_picker/" modules
      "app/routes/" routes
      "app/app_entry." entry
      "host/" entry)
  list(LENGTH prefixes n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET prefixes ${i} prefix)
    string(LENGTH "${prefix}" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL prefix)
      math(EXPR j "${i} + 1")
      list(GET prefixes ${j} layer)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The layers a layer may include, as a readable list.
function(allowed_of layer out)
  list(FIND layer_order ${layer} rank)
  set(allowed)
  foreach(i RANGE 0 ${rank})
    list(GET layer_order ${i} l)
    list(APPEND allowed ${l})
  endforeach()
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

set(allowed_pairs)
if(ALLOW_FILE)
  file(STRINGS "${ALLOW_FILE}" allow_lines)
  foreach(line IN LISTS allow_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" "|" pair "${line}")
    list(APPEND allowed_pairs "${pair}")
  endforeach()
endif()

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.hpp" "${SRC_DIR}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "check_layers: no sources under ${SRC_DIR}")
endif()
set(broken 0)
set(used_pairs)
foreach(file IN LISTS files)
  layer_of("${file}" from)
  file(STRINGS "${SRC_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    layer_of("${target}" to)
    set(rule "")
    if(from STREQUAL "")
      set(rule "the file lies outside every layer (add its folder to the layer matrix)")
    elseif(to STREQUAL "")
      set(rule "the include names no layer (write it from src/, e.g. \"app/models/order.h\")")
    else()
      allowed_of(${from} allowed)
      list(FIND allowed ${to} ok)
      if(ok EQUAL -1)
        string(REPLACE ";" ", " allowed_text "${allowed}")
        set(rule "${from} may include only ${allowed_text}; ${to} is not among them")
      else()
        finer_rule("${file}" "${target}" rule)
      endif()
    endif()
    if(rule STREQUAL "")
      continue()
    endif()
    list(FIND allowed_pairs "${file}|${target}" listed)
    if(NOT listed EQUAL -1)
      list(APPEND used_pairs "${file}|${target}")
      continue()
    endif()
    message("layers: src/${file} includes \"${target}\": ${rule}")
    math(EXPR broken "${broken} + 1")
  endforeach()
endforeach()

foreach(pair IN LISTS allowed_pairs)
  list(FIND used_pairs "${pair}" used)
  if(used EQUAL -1)
    string(REPLACE "|" " " text "${pair}")
    message("layers: note: allowed exception no longer needed, remove it from the list: ${text}")
  endif()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "layers: ${broken} include(s) break the layer matrix")
endif()
message("layers: every include of ${SRC_DIR} follows the layer matrix")

# Checks every quoted #include under a source folder against the layer matrix. Includes point one
# way only: a file may include its own layer and the layers below it, never one above.
#
#   cmake -DSRC_DIR=<src> [-DALLOW_FILE=<list>] -P check_layers.cmake
#
# Exits non-zero with one line per broken rule (file, include, rule). ALLOW_FILE lists known
# exceptions, one "<file> <include>" pair a line (paths relative to SRC_DIR, '#' starts a comment).
cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR OR NOT IS_DIRECTORY "${SRC_DIR}")
  message(FATAL_ERROR "check_layers: SRC_DIR is not a folder: '${SRC_DIR}'")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# Layers from the bottom up; each may include itself and everything listed before it.
# shell and custom widgets are one level: the page frame uses the kit, the kit uses the theme.
# entry is the module's entry function and the host program, which start everything.
set(layer_order framework base l10n models data core shell modules routes entry)

# The layer of a path relative to src/, or "" for a path outside every layer.
function(layer_of path out)
  set(prefixes
      "framework/" framework
      "app/base/" base
      "l10n/" l10n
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

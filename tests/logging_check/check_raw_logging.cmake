# Finds log calls under a source folder that name no logging category: qDebug(), qInfo(),
# qWarning() and qCritical() log under Qt's "default" category, which no logging rule can single
# out, so an operator could not quiet one area without quieting every other. Calls go through
# qCDebug(lcArea) and its siblings with a category of framework/log.h; only that file may spell
# the bare names (in its own explanation).
#
#   cmake -DSRC_DIR=<src> -P check_raw_logging.cmake
#
# Exits non-zero with one line per raw call (file, line, text). Lines that are only a // comment
# are not read.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../check_support/source_lines.cmake)

if(NOT SRC_DIR OR NOT IS_DIRECTORY "${SRC_DIR}")
  message(FATAL_ERROR "raw_logging: SRC_DIR is not a folder: '${SRC_DIR}'")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# The call: the bare name as a whole word, then its opening parenthesis.
set(raw_call "(^|[^A-Za-z0-9_])q(Debug|Info|Warning|Critical)[ \t]*\\(")
set(exempt "^framework/log\\.(h|cpp)$")

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.hpp" "${SRC_DIR}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "raw_logging: no sources under ${SRC_DIR}")
endif()

set(found 0)
foreach(file IN LISTS files)
  if(file MATCHES "${exempt}")
    continue()
  endif()
  file(READ "${SRC_DIR}/${file}" content)
  # Cheap test on the whole file first; only a file with a hit is read line by line.
  if(NOT content MATCHES "q(Debug|Info|Warning|Critical)[ \t]*\\(")
    continue()
  endif()
  # One list element per line (none of the swapped characters is part of a match).
  source_lines("${content}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(line MATCHES "${raw_call}")
      string(STRIP "${line}" text)
      string(REPLACE "<sc>" ";" text "${text}")
      string(REPLACE "<lb>" "[" text "${text}")
      string(REPLACE "<rb>" "]" text "${text}")
      string(REPLACE "<bs>" "\\" text "${text}")
      message("raw_logging: src/${file}:${number}: ${text}")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "raw_logging: ${found} log call(s) without a category; use qCDebug(lcArea), qCInfo, "
                      "qCWarning or qCCritical with a category of framework/log.h")
endif()
message("raw_logging: every log call under ${SRC_DIR} names a category")

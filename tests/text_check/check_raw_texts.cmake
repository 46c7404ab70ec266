# Finds texts the screens look up by hand. A screen and the UI kit write what the user reads with
# fw::text("English text") or fw::text("textKey") (framework/ui_text.h), and a key that came in
# data goes through l10n::translate; a bare fw::tr(…) or Translations::instance().text(…) there is
# a second way to do the same, which the next screen would copy.
#
#   cmake -DSRC_DIR=<src> -DALLOW_FILE=<allowed_texts.txt> -P check_raw_texts.cmake
#
# The allow-list names the files that still have such calls, with how many: one line
# "app/<path> <count>". It only shrinks: a file not listed, or with more calls than listed,
# fails; so does a file with fewer than listed (lower its count, or drop the row). Lines that are
# only a // comment are not read.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../check_support/source_lines.cmake)

if(NOT SRC_DIR OR NOT IS_DIRECTORY "${SRC_DIR}")
  message(FATAL_ERROR "raw_texts: SRC_DIR is not a folder: '${SRC_DIR}'")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

set(allowed_files "")
if(ALLOW_FILE AND EXISTS "${ALLOW_FILE}")
  file(STRINGS "${ALLOW_FILE}" rows)
  foreach(row IN LISTS rows)
    if(row MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT row MATCHES "^([^ \t]+)[ \t]+([0-9]+)[ \t]*$")
      message(FATAL_ERROR "raw_texts: unreadable allow-list row: '${row}'")
    endif()
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
    set(allowed_${key} ${CMAKE_MATCH_2})
    list(APPEND allowed_files "${CMAKE_MATCH_1}")
  endforeach()
endif()

set(raw_call "(^|[^A-Za-z0-9_])(fw::tr[ \t]*\\(|Translations::instance\\(\\)\\.text[ \t]*\\()")

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/app/modules/*.h" "${SRC_DIR}/app/modules/*.cpp"
     "${SRC_DIR}/app/custom_widgets/*.h" "${SRC_DIR}/app/custom_widgets/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "raw_texts: no sources under ${SRC_DIR}/app")
endif()

set(failures 0)
set(seen "")
foreach(file IN LISTS files)
  file(READ "${SRC_DIR}/${file}" content)
  set(count 0)
  set(first "")
  if(content MATCHES "fw::tr|Translations::instance")
    source_lines("${content}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      if(line MATCHES "${raw_call}")
        math(EXPR count "${count} + 1")
        if(first STREQUAL "")
          set(first "${number}")
        endif()
      endif()
    endforeach()
  endif()
  string(MAKE_C_IDENTIFIER "${file}" key)
  set(allowed 0)
  if(DEFINED allowed_${key})
    list(APPEND seen "${file}")
    set(allowed ${allowed_${key}})
  endif()
  if(count GREATER allowed)
    message("raw_texts: src/${file}:${first}: ${count} text lookup(s) by hand; write fw::text(\"…\") (framework/ui_text.h), or l10n::translate for a key that came in data")
    math(EXPR failures "${failures} + 1")
  elseif(count LESS allowed)
    message("raw_texts: src/${file}: ${count} left of ${allowed} allowed; lower its count in the allow-list to ${count}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

foreach(path IN LISTS allowed_files)
  list(FIND seen "${path}" at)
  if(at EQUAL -1)
    message("raw_texts: ${path} is in the allow-list but no such file is read; drop its row")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "raw_texts: ${failures} file(s) out of step with the allow-list")
endif()
message("raw_texts: no text looked up by hand under src/app/modules and src/app/custom_widgets beyond the allow-list")

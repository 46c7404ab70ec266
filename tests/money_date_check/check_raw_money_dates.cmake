# Finds amounts and dates written by hand in the application (src/app): the currency's sign as a
# literal of its own ("Rs. " + amount, "Rs. %1", "Rs. 0"), and a date or time formatted straight
# with a format string (value.toString("dd/MM/yyyy"), QLocale(...).toString(day, "MMM d")).
# Amounts take the sign from number_format (withCurrency, kCurrencyPrefix) or the money
# formatters built on it; dates go through the date formatters (date_pattern, BusinessDateTime),
# so the business's clock and one writing of each pattern hold everywhere.
#
#   cmake -DSRC_DIR=<src> -P check_raw_money_dates.cmake
#
# There is no allow-list: every hit fails. Lines that are only a // comment, and the part of a line
# after " // ", are not read; nor are the formatters' own files.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../check_support/source_lines.cmake)

if(NOT SRC_DIR OR NOT IS_DIRECTORY "${SRC_DIR}")
  message(FATAL_ERROR "raw_money_dates: SRC_DIR is not a folder: '${SRC_DIR}'")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# The formatters themselves.
set(formatter_files app/base/date_pattern.cpp app/base/number_format.h)

set(q "(QStringLiteral\\(|QLatin1String\\(|u)?\"")
set(date_tokens "(yyyy|yy|MM|dd|hh|HH|mm|ss|zzz|AP|ap)")
# value.toString("…pattern…") or ptr->toString(…)
set(direct_date "(\\.|->)toString\\([ \t]*${q}[^\"]*${date_tokens}")
# QLocale(…).toString(value, "…pattern…")
set(locale_date "QLocale[^;]*\\.toString\\([^;]*,[ \t]*${q}[^\"]*${date_tokens}")
# "Rs. " as a literal value, "Rs. %1", and a literal amount ending a text ("Rs. 0").
set(prefix_literal "${q}Rs\\.? ?\"")
set(prefix_argument "\"[^\"]*Rs\\.? ?%[0-9]")
set(literal_amount "\"[^\"]*Rs\\.? [0-9]+\"")

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/app/*.h" "${SRC_DIR}/app/*.cpp")
list(SORT files)

set(failures 0)
set(scanned 0)
foreach(file IN LISTS files)
  if(file IN_LIST formatter_files)
    continue()
  endif()
  math(EXPR scanned "${scanned} + 1")
  file(READ "${SRC_DIR}/${file}" content)
  if(NOT content MATCHES "toString|Rs")
    continue()
  endif()
  source_lines("${content}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(//|#|\\*)")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]//[ \t].*$" "" line "${line}")
    string(REPLACE "<sc>" ";" code "${line}")
    set(what "")
    if(code MATCHES "${direct_date}" OR code MATCHES "${locale_date}")
      set(what "a date formatted by hand; use date_pattern or BusinessDateTime")
    elseif(code MATCHES "${prefix_literal}" OR code MATCHES "${prefix_argument}" OR code MATCHES "${literal_amount}")
      set(what "an amount with the currency written by hand; use number_format::withCurrency or the money formatters")
    endif()
    if(NOT what STREQUAL "")
      string(STRIP "${code}" shown)
      message("raw_money_dates: src/${file}:${number}: ${what}: ${shown}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "raw_money_dates: ${failures} line(s) write an amount or a date by hand")
endif()
message("raw_money_dates: ${scanned} files under src/app, no amount or date written by hand")

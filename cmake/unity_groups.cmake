# Unity batches that stay put as the tree grows. CMake's default batching cuts the whole sorted
# source list every N files, so one file added near the front moves every later file into
# another batch: every batch after it recompiles and misses the compiler cache. Here a batch never
# crosses a part of the tree, so adding or removing a file recompiles the batches of its own part
# only. A part is a folder two levels under src/, except that:
#   - the thin parts at both ends of the layers (app/base, app/routes, the entry files in app/,
#     l10n, place_picker) share one part, and data/ is one part;
#   - the features under app/modules share two parts, by their names' first letters (a-k, l-z).
# Every batch pays a fixed cost (the precompiled header, the templates all its files instantiate
# again), so a part of a handful of files in a batch of its own costs nearly as much as a full one;
# and two batches of 64 from one part cost about a quarter more than one of 128. A part is cut into
# the fewest batches of at most <batch size> files, of equal sizes, so no small remainder pays
# the fixed cost alone.
#
#   morvessa_unity_groups(<target> <root folder> <batch size> <sources...>)
function(morvessa_unity_groups target root size)
  set(parts)
  foreach(source ${ARGN})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${root} ${source})
    string(REPLACE "/" ";" pieces "${rel}")
    list(LENGTH pieces depth)
    math(EXPR folders "${depth} - 1")
    # The first two folders name the part; a feature goes to the range of its name's first letter.
    set(keep 2)
    if(folders LESS keep)
      set(keep ${folders})
    endif()
    if(keep GREATER 0)
      list(SUBLIST pieces 0 ${keep} head)
      string(JOIN "_" part ${head})
    else()
      set(part "top")
    endif()
    if(rel MATCHES "^app/modules/([a-z])[^/]*/")
      set(letter ${CMAKE_MATCH_1})
      if(letter STRLESS "l")
        string(APPEND part "_a_k")
      else()
        string(APPEND part "_l_z")
      endif()
    elseif(part MATCHES "^(app|app_base|app_routes|l10n|place_picker)$")
      set(part "thin")
    elseif(part MATCHES "^data_")
      set(part "data")
    endif()
    string(MAKE_C_IDENTIFIER "${part}" part)
    list(APPEND parts ${part})
    list(APPEND files_${part} ${source})
  endforeach()
  list(REMOVE_DUPLICATES parts)
  foreach(part ${parts})
    list(SORT files_${part})
    list(LENGTH files_${part} total)
    math(EXPR batches "(${total} + ${size} - 1) / ${size}")
    set(position 0)
    foreach(source ${files_${part}})
      # The file at `position` of `total` goes to batch position * batches / total.
      math(EXPR index "${position} * ${batches} / ${total}")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${part}_${index}")
      math(EXPR position "${position} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

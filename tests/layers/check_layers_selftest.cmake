# Runs check_layers.cmake on small trees written for the purpose, so the check is seen to refuse
# an include against the matrix and to accept one along it.
#
#   cmake -DWORK_DIR=<scratch folder> -P check_layers_selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")

# file | include | allow-list line ("-": none) | expected outcome | text the output must hold
# (no semicolons: they would split the rows). Every tree gets the core order in core_order below.
set(core_order "constants config utils services navigation")
set(cases
  "app/models/bad_record.cpp|app/core/utils/user_session.h|-|fail|src/app/models/bad_record.cpp includes \"app/core/utils/user_session.h\": models may include only framework, base, l10n, theme, models"
  "app/models/order_codec.cpp|data/remote/v1/core/http_client.h|-|fail|models may include only"
  "framework/rx_extra.h|app/base/decimal.h|-|fail|framework may include only framework"
  "data/remote/x_api.cpp|app/core/services/token.h|-|fail|data may include only framework, base, l10n, theme, models, data"
  "data/remote/x_api.cpp|app/core/services/token.h|data/remote/x_api.cpp app/core/services/token.h|pass|follows the layer matrix"
  "app/core/business/listing.cpp|app/models/category.h|-|pass|follows the layer matrix"
  "app/custom_widgets/images/image_view.cpp|app/theme/app_colors.h|-|pass|follows the layer matrix"
  "app/theme/app_colors.cpp|app/core/utils/app_settings.h|-|fail|theme may include only framework, base, l10n, theme"
  "app/theme/app_style.cpp|app/custom_widgets/windows/popup_windows.h|-|fail|theme may include only"
  "app/custom_widgets/images/image_view.cpp|app/shell/kit_environment.h|-|fail|src/app/custom_widgets/images/image_view.cpp includes \"app/shell/kit_environment.h\": the UI kit includes nothing of the shell"
  "app/custom_widgets/bars/sync_bar.cpp|app/shell/frame/connectivity_page_frame.h|-|fail|the UI kit includes nothing of the shell"
  "app/custom_widgets/bars/sync_bar.h|app/shell/themes/palette.h|-|fail|the UI kit includes nothing of the shell"
  "app/shell/frame/sidebar.cpp|app/shell/service_wiring.h|-|pass|follows the layer matrix"
  "app/core/rules.cpp|app/custom_widgets/images/image_view.h|-|fail|core may include only"
  "app/core/rules.cpp|support/fake_backend.h|-|fail|the include names no layer"
  "misc/loose.cpp|framework/rx.h|-|fail|the file lies outside every layer"
  "app/custom_widgets/menus/profile_popup_menu.cpp|app/core/utils/user_session.h|-|fail|src/app/custom_widgets/menus/profile_popup_menu.cpp includes \"app/core/utils/user_session.h\": the UI kit may include from core only"
  "app/custom_widgets/address/address_bar.h|app/core/services/place_pick.h|-|fail|the UI kit may include from core only"
  "app/custom_widgets/sidebar/rows.cpp|app/core/navigation/sidebar_menu_controller.h|-|fail|the UI kit may include from core only"
  "app/custom_widgets/images/picture.cpp|data/remote/api_root_policy.h|-|fail|nothing of data"
  "app/custom_widgets/images/picture.cpp|app/core/storage/key_value_box.h|-|fail|the UI kit may include from core only"
  "app/custom_widgets/cards/card.cpp|app/core/constants/custom_keys.h|-|pass|follows the layer matrix"
  "app/custom_widgets/cards/card.cpp|app/core/utilsx/helper.h|-|fail|the UI kit may include from core only"
  "app/custom_widgets/menus/profile_popup_menu.cpp|app/core/utils/user_session.h|app/custom_widgets/menus/profile_popup_menu.cpp app/core/utils/user_session.h|pass|follows the layer matrix"
  "app/shell/frame/sidebar.cpp|app/core/utils/user_session.h|-|pass|follows the layer matrix"
  "app/core/utils/app_utils.cpp|app/core/services/orders_unread_count.h|-|fail|core/utils may not include core/services, which lies above it in the core order"
  "app/core/services/orders_unread_count.cpp|app/core/utils/app_utils.h|-|pass|follows the layer matrix"
  "app/core/utils/app_utils.cpp|app/core/utils/user_session.h|-|pass|follows the layer matrix"
  "app/core/utils/app_utils.cpp|app/core/storage/box.h|-|fail|core/utils or core/storage is missing from the core order"
  "app/modules/a/x.cpp|app/modules/b/shared/controllers/c.h|-|fail|a feature may include of another feature only its app/modules/b/b_feature.h"
  "app/modules/a/x.cpp|app/modules/b/b_feature.cpp|-|fail|a feature may include of another feature only"
  "app/modules/a/x.cpp|app/modules/bb/b_feature.h|-|fail|a feature may include of another feature only"
  "app/modules/a/x.cpp|app/modules/b/b_feature.h|-|pass|follows the layer matrix"
  "app/modules/a/web/views/v.cpp|app/modules/a/shared/controllers/c.h|-|pass|follows the layer matrix"
  "app/modules/login/web/views/v.cpp|app/modules/login_flow/shared/controllers/base.h|-|pass|follows the layer matrix"
  "app/modules/signup/web/views/v.cpp|app/modules/base/base_controller.h|-|pass|follows the layer matrix"
  "app/modules/base/widgets/w.cpp|app/modules/login/web/views/v.h|-|fail|a feature may include of another feature only"
  "app/routes/app_routes.cpp|app/modules/login/web/views/v.h|-|pass|follows the layer matrix")

set(failures 0)
set(n 0)
foreach(row IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 file)
  list(GET fields 1 target)
  list(GET fields 2 allow)
  list(GET fields 3 expected)
  list(GET fields 4 text)
  set(tree "${WORK_DIR}/case${n}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/src/${file}" "#include \"${target}\"\n#include <vector>\n")
  file(WRITE "${tree}/core_order.txt" "${core_order}\n")
  set(args -DSRC_DIR=${tree}/src -DCORE_ORDER_FILE=${tree}/core_order.txt)
  if(NOT allow STREQUAL "-")
    file(WRITE "${tree}/allowed.txt" "# pending\n${allow}\n")
    list(APPEND args -DALLOW_FILE=${tree}/allowed.txt)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P "${checker}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  string(FIND "${out}" "${text}" at)
  if(NOT outcome STREQUAL expected OR at EQUAL -1)
    message("case ${n} (${file} -> ${target}): expected ${expected} with \"${text}\", got ${outcome}:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "layers self-test: ${failures} case(s) wrong")
endif()
message("layers self-test: every case as expected")

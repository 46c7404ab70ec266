# The brand pictures, the new-order tone and the fonts the program bundles into its resources.
#
# Pictures: the drawings live as SVG under assets/morvessa/art/; the bitmap files the screens read
# (assets/morvessa/images/*.png and the loading animation) are drawn from them at build time by
# tools/asset_render, so no generated bitmap is kept in the repository.
#
# Fonts: Inter (four weights), Noto Sans (regular and bold) and the Material icon font are read
# from the Debian packages tools/deps installs and embedded as they are, with their licences
# (SIL Open Font Licence 1.1 for Inter and Noto, Apache 2.0 for the icons: both allow bundling
# when the licence travels with the font). The colour emoji font (about 11 MB) is not bundled;
# the system's copy is used where it is installed.
#
# Included from src/CMakeLists.txt, after the `app_objects` target exists.

add_executable(asset_render ${CMAKE_SOURCE_DIR}/tools/asset_render/asset_render.cpp)
target_link_libraries(asset_render PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(asset_render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The drawing tool runs during the build; in a sanitizer build its exit must not depend on the
# leak report of the libraries it loads.
set(_asset_render ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:asset_render>)

set(_brand_art ${CMAKE_SOURCE_DIR}/assets/morvessa/art)
set(_brand_out ${CMAKE_CURRENT_BINARY_DIR}/brand_assets)
# file in the bundle | drawing | width | height (pixels)
set(_brand_pictures
    "ic_app_logo.png|logo_mark|480|480"
    "ic_dashboard_logo.png|logo_wordmark|960|240"
    "ic_splash_logo.png|logo_mark|480|480"
    "ic_select_country_screen_logo.png|logo_mark|240|240"
    "ic_logo_light.png|logo_stacked_light|640|400"
    "ic_logo_dark.png|logo_stacked_dark|640|400"
    "ic_onboarding_1.png|onboarding_deals|700|700"
    "ic_onboarding_2.png|onboarding_delivery|700|700"
    "ic_onboarding_3.png|onboarding_dine|700|700"
    "img_intro1.png|intro_noodles|600|840"
    "img_intro2.png|intro_pizza|600|400"
    "img_intro3.png|intro_burger|600|400"
    "img_dashboard_banner_1.png|dashboard_banner_1|1200|400"
    "img_dashboard_banner_2.png|dashboard_banner_2|1200|400"
    "ic_splash_screen_background.png|splash_background|720|1280"
    "img_select_country_screen.png|select_country|960|720"
    # The window's icon: the mark drawn at each size a desktop asks for, so none is scaled.
    "app_icon_16.png|logo_mark|16|16"
    "app_icon_24.png|logo_mark|24|24"
    "app_icon_32.png|logo_mark|32|32"
    "app_icon_48.png|logo_mark|48|48"
    "app_icon_64.png|logo_mark|64|64"
    "app_icon_128.png|logo_mark|128|128"
    "app_icon_256.png|logo_mark|256|256")

set(_brand_files)
foreach(_row IN LISTS _brand_pictures)
  string(REPLACE "|" ";" _row "${_row}")
  list(GET _row 0 _file)
  list(GET _row 1 _drawing)
  list(GET _row 2 _width)
  list(GET _row 3 _height)
  add_custom_command(
    OUTPUT ${_brand_out}/images/${_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_brand_out}/images
    COMMAND ${_asset_render} picture ${_brand_art}/${_drawing}.svg ${_brand_out}/images/${_file} ${_width} ${_height}
    DEPENDS asset_render ${_brand_art}/${_drawing}.svg
    COMMENT "Drawing ${_file}"
    VERBATIM)
  set_source_files_properties(${_brand_out}/images/${_file} PROPERTIES QT_RESOURCE_ALIAS images/${_file})
  list(APPEND _brand_files ${_brand_out}/images/${_file})
endforeach()

add_custom_command(
  OUTPUT ${_brand_out}/images/ic_splash_loading.gif
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_brand_out}/images
  COMMAND ${_asset_render} spinner ${_brand_out}/images/ic_splash_loading.gif 96 FFFF5722
  DEPENDS asset_render
  COMMENT "Drawing ic_splash_loading.gif"
  VERBATIM)
set_source_files_properties(${_brand_out}/images/ic_splash_loading.gif PROPERTIES QT_RESOURCE_ALIAS images/ic_splash_loading.gif)
list(APPEND _brand_files ${_brand_out}/images/ic_splash_loading.gif)

# Pictures every brand shares (assets/common/images/), drawn the same way.
set(_common_art ${CMAKE_SOURCE_DIR}/assets/common/art)
set(_common_out ${CMAKE_CURRENT_BINARY_DIR}/common_assets)
add_custom_command(
  OUTPUT ${_common_out}/images/img_header_bg.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_common_out}/images
  COMMAND ${_asset_render} picture ${_common_art}/header_background.svg ${_common_out}/images/img_header_bg.png 1920 140
  DEPENDS asset_render ${_common_art}/header_background.svg
  COMMENT "Drawing img_header_bg.png"
  VERBATIM)
set_source_files_properties(${_common_out}/images/img_header_bg.png PROPERTIES QT_RESOURCE_ALIAS images/img_header_bg.png)
add_custom_command(
  OUTPUT ${_common_out}/images/img_auth_background.jpg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_common_out}/images
  COMMAND ${_asset_render} picture ${_common_art}/auth_background.svg ${_common_out}/images/img_auth_background.jpg 1920 1080
  DEPENDS asset_render ${_common_art}/auth_background.svg
  COMMENT "Drawing img_auth_background.jpg"
  VERBATIM)
set_source_files_properties(${_common_out}/images/img_auth_background.jpg PROPERTIES QT_RESOURCE_ALIAS
                                                                                     images/img_auth_background.jpg)
qt_add_resources(app_objects "common_pictures" BIG_RESOURCES PREFIX "/assets/common" FILES ${_common_out}/images/img_header_bg.png
                 ${_common_out}/images/img_auth_background.jpg)

set(_brand_svg ${CMAKE_SOURCE_DIR}/assets/morvessa/svgs/img_intro_background.svg)
set_source_files_properties(${_brand_svg} PROPERTIES QT_RESOURCE_ALIAS svgs/img_intro_background.svg)
list(APPEND _brand_files ${_brand_svg})

qt_add_resources(app_objects "brand_assets" BIG_RESOURCES PREFIX "/assets/morvessa" FILES ${_brand_files})

# The new-order tone, made by the same tool, so no generated sound is kept in the repository.
add_custom_command(
  OUTPUT ${_brand_out}/audio/notification_tone.wav
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_brand_out}/audio
  COMMAND ${_asset_render} chime ${_brand_out}/audio/notification_tone.wav
  DEPENDS asset_render
  COMMENT "Making notification_tone.wav"
  VERBATIM)
set_source_files_properties(${_brand_out}/audio/notification_tone.wav PROPERTIES QT_RESOURCE_ALIAS notification_tone.wav)
qt_add_resources(app_objects "order_tone" PREFIX "/assets/audio" FILES ${_brand_out}/audio/notification_tone.wav)

# Fonts: path under /usr/share/fonts | name in the bundle
set(_bundled_fonts
    "opentype/inter/Inter-Regular.otf|Inter-Regular.otf"
    "opentype/inter/Inter-Medium.otf|Inter-Medium.otf"
    "opentype/inter/Inter-SemiBold.otf|Inter-SemiBold.otf"
    "opentype/inter/Inter-Bold.otf|Inter-Bold.otf"
    "truetype/noto/NotoSans-Regular.ttf|NotoSans-Regular.ttf"
    "truetype/noto/NotoSans-Bold.ttf|NotoSans-Bold.ttf"
    "truetype/noto/NotoSans-Italic.ttf|NotoSans-Italic.ttf"
    "truetype/noto/NotoSans-BoldItalic.ttf|NotoSans-BoldItalic.ttf"
    "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf|MaterialIcons-Regular.ttf")
set(_font_licences
    "fonts-inter|Inter-LICENCE.txt"
    "fonts-noto-core|NotoSans-LICENCE.txt"
    "fonts-material-design-icons-iconfont|MaterialIcons-LICENCE.txt")

set(_font_files)
foreach(_row IN LISTS _bundled_fonts)
  string(REPLACE "|" ";" _row "${_row}")
  list(GET _row 0 _path)
  list(GET _row 1 _name)
  if(NOT EXISTS /usr/share/fonts/${_path})
    message(FATAL_ERROR "Font /usr/share/fonts/${_path} is missing: run tools/deps")
  endif()
  set_source_files_properties(/usr/share/fonts/${_path} PROPERTIES QT_RESOURCE_ALIAS ${_name})
  list(APPEND _font_files /usr/share/fonts/${_path})
endforeach()
foreach(_row IN LISTS _font_licences)
  string(REPLACE "|" ";" _row "${_row}")
  list(GET _row 0 _package)
  list(GET _row 1 _name)
  if(NOT EXISTS /usr/share/doc/${_package}/copyright)
    message(FATAL_ERROR "Licence of ${_package} is missing: run tools/deps")
  endif()
  set_source_files_properties(/usr/share/doc/${_package}/copyright PROPERTIES QT_RESOURCE_ALIAS ${_name})
  list(APPEND _font_files /usr/share/doc/${_package}/copyright)
endforeach()

qt_add_resources(app_objects "bundled_fonts" BIG_RESOURCES PREFIX "/assets/fonts" FILES ${_font_files})

# The client in layers, each a shared library that sees only itself and the layers beneath it:
#   qv_platform (platform/)  ->  qv_helpers (helpers/)  ->  qv_models (models/)
#     ->  qv_widgets (custom_controls/, views/base/)  ->  qv_ui (the rest of views/)
#     ->  qv_app (app/, except main and its helper programs)
# Sources are picked up by folder, so a new file lands in its folder's layer without an edit here.
# A layer's include path holds only its own folders and those of the layers it links: an include that reaches
# upwards (a model including a view) fails with "No such file", and qv_helpers and qv_models never see
# QtWidgets. quorvane_core links every layer for the program, the tools and the tests.
set(QV_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer-include)

option(QV_UNITY_BUILD "Compile the sources of the layers that allow it in batches" ON)
set(QV_UNITY_BATCH 16 CACHE STRING "Sources per batch of a layer's batched compile")

# qv_add_layer(<target> FOLDERS <folders...> [EXCLUDE <folders...>] [LINKS <targets...>] [PCH <headers...>] [UNITY])
# A folder may lie inside another (views/base); EXCLUDE names the subfolders a lower layer already holds.
function(qv_add_layer target)
  cmake_parse_arguments(L "UNITY" "" "FOLDERS;EXCLUDE;LINKS;PCH" ${ARGN})
  set(_sources)
  set(_root ${QV_LAYER_INCLUDE_ROOT}/${target})
  file(MAKE_DIRECTORY ${_root})
  foreach(dir IN LISTS L_FOLDERS)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.ui)
    list(APPEND _sources ${_src})
    # The layer's include root names its folders through links, so "helpers/x.h" resolves and "views/x.h" does not.
    if(NOT EXISTS ${_root}/${dir})
      get_filename_component(_parent ${_root}/${dir} DIRECTORY)
      file(MAKE_DIRECTORY ${_parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${_root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  # main() and the small helper programs under app/programs/ are programs of their own.
  list(FILTER _sources EXCLUDE REGEX "/app/main\\.cpp$|/app/programs/")
  foreach(dir IN LISTS L_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  # Shared, so that each of the many test programs links in a moment and stays small. No export macro: every
  # symbol is visible, as it was when the layers were static.
  add_library(${target} SHARED ${_sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTOUIC_SEARCH_PATHS "${CMAKE_SOURCE_DIR}"
                                             DEFINE_SYMBOL "")
  # Compiled in batches: most of a UI file's compile time is what the whole-module precompiled Qt headers cost
  # every file (about 5 s even for an empty one), which a batch pays once (twelve UI files: 71 s apart, 10 s as
  # one). Any two files of the layer may share a batch, so names in a file's anonymous namespace, its file-scope
  # statics and the names of a detail namespace it brings in with "using namespace" must be unique within its
  # layer, and a macro a file defines for itself is undefined at its end. A clash shows as a redefinition or an
  # ambiguous reference; -DQV_UNITY_BATCH=1000 puts the whole layer in one batch and shows every clash at once.
  if(QV_UNITY_BUILD AND L_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
  endif()
  target_include_directories(${target} PUBLIC ${_root})
  # QT_MESSAGELOGCONTEXT keeps function and line in every log line, release builds included.
  target_compile_definitions(${target} PUBLIC QT_MESSAGELOGCONTEXT QV_VERSION="${PROJECT_VERSION}")
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  # Qt headers that nearly every file of the layer includes; the heavy ones (WebEngine, OpenGL) stay out.
  if(L_PCH)
    target_precompile_headers(${target} PRIVATE ${L_PCH})
    # ccache caches objects built with a precompiled header only with this (and the pch sloppiness the launcher sets).
    if(CCACHE_PROGRAM)
      target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
  endif()
endfunction()

qv_add_layer(qv_platform FOLDERS platform
  LINKS Qt5::Core Qt5::Gui Qt5::Network Qt5::DBus Threads::Threads ${CMAKE_DL_LIBS}
  PCH <QtCore/QtCore>)
# The web-view layer runs on Qt WebEngine inside its own sources only: its headers that the layers above may
# include name no WebEngine or widget type, so helpers and models still never see QtWidgets.
target_link_libraries(qv_platform PRIVATE Qt5::WebEngineWidgets Qt5::WebChannel)
target_link_libraries(qv_platform PUBLIC PkgConfig::QV_XCB_EXTRAS)
qv_add_layer(qv_helpers FOLDERS helpers
  LINKS qv_platform Qt5::Core Qt5::Gui Qt5::Network Qt5::Concurrent
        log4cxx QuaZip::QuaZip Qt5Keychain::Qt5Keychain PkgConfig::QRENCODE ${X11_LIBRARIES}
  PCH <QtCore/QtCore> <QtGui/QtGui> <QtNetwork/QtNetwork>)
# The engines are linked the way closed libraries would be: the client sees only the contract headers.
set(_engines)
foreach(engine zvsdk kxsdk)
  if(TARGET ${engine})
    # Link only: the engine's own include folders stay out of the client's path.
    list(APPEND _engines $<LINK_ONLY:${engine}>)
  endif()
endforeach()
qv_add_layer(qv_models FOLDERS models
  LINKS qv_helpers qv_engine_sdk ${_engines} Qt5::Core Qt5::Network Qt5::Concurrent yuv::yuv
  PCH <QtCore/QtCore> <QtNetwork/QtNetwork>)
# The widget kit beneath every window: the custom controls and the window bases with their utilities. Neither
# sees a window of the client, so a control or a base that reaches for one fails to compile.
qv_add_layer(qv_widgets UNITY FOLDERS custom_controls views/base
  LINKS qv_models Qt5::Widgets Qt5::Svg Qt5::X11Extras
  PCH <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
qv_add_layer(qv_ui UNITY FOLDERS views EXCLUDE views/base
  LINKS qv_widgets Qt5::Widgets Qt5::Svg Qt5::OpenGL Qt5::X11Extras Qt5::WebEngineWidgets Qt5::WebChannel
  PCH <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>)
# Inside the UI layer the rooms of views/ stand in the order views/ROOMS declares, lowest first: before the
# layer compiles, the build stops on an include that reaches from a room to one above it (cmake/QvRoomCheck.cmake
# names each). It runs again whenever a file of views/ or the order changes.
file(GLOB_RECURSE QV_ROOM_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/views/*.h ${CMAKE_SOURCE_DIR}/views/*.cpp ${CMAKE_SOURCE_DIR}/views/*.ui)
set(QV_ROOM_STAMP ${CMAKE_BINARY_DIR}/qv_room_check.stamp)
add_custom_command(OUTPUT ${QV_ROOM_STAMP}
  COMMAND ${CMAKE_COMMAND} -DQV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DQV_STAMP=${QV_ROOM_STAMP}
          -P ${CMAKE_SOURCE_DIR}/cmake/QvRoomCheck.cmake
  DEPENDS ${QV_ROOM_FILES} ${CMAKE_SOURCE_DIR}/views/ROOMS ${CMAKE_SOURCE_DIR}/cmake/QvRoomCheck.cmake
  COMMENT "Checking the includes between the rooms of views/"
  VERBATIM)
add_custom_target(qv_room_check DEPENDS ${QV_ROOM_STAMP})
add_dependencies(qv_ui qv_room_check)
# The update service checks package signatures with OpenSSL.
target_link_libraries(qv_ui PRIVATE OpenSSL::Crypto)
# The style sheets and images of the windows belong to the layer that draws them: base.qrc to the widget kit.
file(GLOB QV_UI_QRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)
list(REMOVE_ITEM QV_UI_QRC ${CMAKE_SOURCE_DIR}/resources/base.qrc)
target_sources(qv_ui PRIVATE ${QV_UI_QRC})
set_target_properties(qv_ui PROPERTIES AUTORCC ON)
target_sources(qv_widgets PRIVATE ${CMAKE_SOURCE_DIR}/resources/base.qrc)
set_target_properties(qv_widgets PROPERTIES AUTORCC ON)
qv_add_layer(qv_app FOLDERS app
  LINKS qv_ui Qt5::WebEngineWidgets
  PCH <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)

# Every layer, for the program, the tools and the tests (which include by the source root).
add_library(quorvane_core INTERFACE)
target_include_directories(quorvane_core INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(quorvane_core INTERFACE qv_app qv_ui qv_widgets qv_models qv_helpers qv_platform)

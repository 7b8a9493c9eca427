# All program code except main() builds into one static library that the program and the tests link.
# QV_CORE_DIRS may be narrowed while developing one area (for example -DQV_CORE_DIRS="helpers;platform"),
# so that work in progress elsewhere does not stop a build; the default and CI build everything.
set(QV_CORE_DIRS "helpers;platform;models;views;custom_controls;services;app" CACHE STRING "Folders in the core library")
set(QV_CORE_SOURCES)
foreach(dir IN LISTS QV_CORE_DIRS)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.ui)
  list(APPEND QV_CORE_SOURCES ${_src})
endforeach()
# main() and the small helper programs under app/programs/ are programs of their own.
list(FILTER QV_CORE_SOURCES EXCLUDE REGEX "/app/main\\.cpp$|/app/programs/")
file(GLOB QV_CORE_QRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)

add_library(quorvane_core STATIC ${QV_CORE_SOURCES} ${QV_CORE_QRC})
set_target_properties(quorvane_core PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON
  AUTOUIC_SEARCH_PATHS "${CMAKE_SOURCE_DIR}")
target_include_directories(quorvane_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quorvane_core PUBLIC qv_engine_sdk)
# QT_MESSAGELOGCONTEXT keeps function and line in every log line, release builds included.
target_compile_definitions(quorvane_core PUBLIC
  QT_MESSAGELOGCONTEXT QV_VERSION="${PROJECT_VERSION}")
target_link_libraries(quorvane_core PUBLIC
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Svg Qt5::OpenGL Qt5::DBus Qt5::X11Extras
  Qt5::WebEngineWidgets Qt5::WebChannel Qt5::Concurrent
  log4cxx QuaZip::QuaZip Qt5Keychain::Qt5Keychain PkgConfig::QRENCODE yuv::yuv
  ${X11_LIBRARIES} Threads::Threads ${CMAKE_DL_LIBS})
# Qt headers that nearly every file includes; the heavy ones (WebEngine, OpenGL) stay out.
target_precompile_headers(quorvane_core PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>)
# ccache caches objects built with a precompiled header only with these (and the pch sloppiness the launcher sets).
if(CCACHE_PROGRAM)
  target_compile_options(quorvane_core PRIVATE -fpch-preprocess)
endif()
# The engines are linked the way closed libraries would be: the client sees only the contract headers.
foreach(engine zvsdk kxsdk)
  if(TARGET ${engine})
    target_link_libraries(quorvane_core PUBLIC ${engine})
  endif()
endforeach()

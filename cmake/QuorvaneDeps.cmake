# Every outside dependency is found here once, so targets only name them.
find_package(Qt5 5.15 REQUIRED COMPONENTS
  Core Gui Widgets Network Svg OpenGL DBus Test LinguistTools X11Extras WebEngineWidgets WebChannel Concurrent)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(log4cxx REQUIRED)
find_package(QuaZip-Qt5 REQUIRED)
find_package(Qt5Keychain REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

find_path(LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(yuv::yuv UNKNOWN IMPORTED)
set_target_properties(yuv::yuv PROPERTIES
  IMPORTED_LOCATION ${LIBYUV_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LIBYUV_INCLUDE_DIR})

find_package(OpenSSL REQUIRED)
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc imgcodecs objdetect)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(benchmark QUIET)
find_package(X11 REQUIRED)
# The X11 layer of platform/x11 (screens, windows, grabbing, stacking, input shapes), also built into the engine.
pkg_check_modules(QV_XCB_EXTRAS REQUIRED IMPORTED_TARGET xcb xcb-shm xcb-shape xcb-randr xcb-xinerama)

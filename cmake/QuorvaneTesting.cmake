# quorvane_add_test(NAME <name> SOURCES <files...>
#                   [LIBS <targets...>] [XVFB] [KEYRING] [TIMEOUT <s>] [RESOURCE_LOCK <names...>]
#                   [ENV <VAR=value...>] [LABELS <labels...>])
#
# Registers one Qt Test program. Every test runs through tests/support/run-test.sh, which gives it fresh
# private HOME and XDG folders in the build tree, chooses the display (offscreen, or a private Xvfb with XVFB),
# and with KEYRING starts a private D-Bus session with an unlocked gnome-keyring. Whatever the wrapper starts
# dies with the test.
#
# LABELS tsan marks the tests of the threaded parts (engine dispatcher, observer relay, frame pool, software
# renderer): the ones to build and run in a ThreadSanitizer build (ctest -L tsan).
set(QV_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tests/support/run-test.sh)
# A sanitizer build (QV_SANITIZE) runs every test through a wrapper that collects the sanitizer reports of the test
# and of the programs it starts, and fails the test on any of them.
if(QV_SANITIZE)
  set(QV_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tools/sanitizers/run-sanitized.sh)
endif()
set(QV_TEST_HOME_ROOT ${CMAKE_BINARY_DIR}/test-homes)

function(quorvane_add_test)
  cmake_parse_arguments(T "XVFB;KEYRING;NO_CORE" "NAME;TIMEOUT" "SOURCES;LIBS;RESOURCE_LOCK;ENV;LABELS" ${ARGN})
  if(NOT T_NAME OR NOT T_SOURCES)
    message(FATAL_ERROR "quorvane_add_test needs NAME and SOURCES")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # Instrumented programs run slower (ThreadSanitizer much slower): a test's time limit grows with them, so a
  # sanitizer build on a loaded machine fails on a report, not on the clock.
  if(QV_SANITIZE MATCHES "thread")
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 5")
  elseif(QV_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test quorvane_test_support ${T_LIBS})
  if(NOT T_NO_CORE)
    target_link_libraries(${T_NAME} PRIVATE quorvane_core)
  endif()
  if(TARGET qv_tsan_qtsync)
    target_link_libraries(${T_NAME} PRIVATE $<TARGET_OBJECTS:qv_tsan_qtsync> ${CMAKE_DL_LIBS})
    set_target_properties(${T_NAME} PROPERTIES ENABLE_EXPORTS ON)
  endif()

  set(mode offscreen)
  if(T_XVFB)
    set(mode xvfb)
  endif()
  set(keyring 0)
  if(T_KEYRING)
    set(keyring 1)
  endif()
  add_test(NAME ${T_NAME}
    COMMAND ${QV_TEST_RUNNER} ${QV_TEST_HOME_ROOT}/${T_NAME} ${mode} ${keyring} $<TARGET_FILE:${T_NAME}>)
  set(env "QV_BIN_DIR=${QV_BIN_DIR}" "QV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${T_ENV})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  # The X11 tests wait for pictures and windows in real time; instrumented programs run several times slower, and
  # a full machine then starved them past their waits. In a sanitizer build each counts as four of ctest's slots.
  if(QV_SANITIZE AND T_XVFB)
    set_tests_properties(${T_NAME} PROPERTIES PROCESSORS 4)
  endif()
  if(T_RESOURCE_LOCK)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

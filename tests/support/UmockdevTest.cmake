# Tests that reach the virtual meter through Debian's real libusb 0.1, whose usbfs requests umockdev
# hands to the meter model (the virtual meter's second front).
find_package(PkgConfig REQUIRED)
pkg_check_modules(UMOCKDEV REQUIRED IMPORTED_TARGET umockdev-1.0)
find_library(SYSTEM_LIBUSB NAMES libusb-0.1.so.4 REQUIRED)
find_program(UMOCKDEV_WRAPPER umockdev-wrapper REQUIRED)

# The front brings the program's main, which checks that the wrapper is in place.
add_library(hygo_umockdev_front OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/UmockdevFront.cpp ${CMAKE_CURRENT_LIST_DIR}/MeterFront.h)
target_link_libraries(hygo_umockdev_front PUBLIC hygo_meter hygo_test_support_gtest PkgConfig::UMOCKDEV)
target_compile_definitions(hygo_umockdev_front PRIVATE SYSTEM_LIBUSB="${SYSTEM_LIBUSB}")

# hygo_add_umockdev_test(NAME test TARGET program SOURCES files...): a GoogleTest program over the
# umockdev front, run under the umockdev wrapper as one test.
function(hygo_add_umockdev_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;TARGET" "SOURCES")
  add_executable(${ARG_TARGET} ${ARG_SOURCES})
  target_link_libraries(${ARG_TARGET} PRIVATE hygo_umockdev_front hygo_test_support_gtest ${CMAKE_DL_LIBS})
  add_test(NAME ${ARG_NAME} COMMAND ${UMOCKDEV_WRAPPER} $<TARGET_FILE:${ARG_TARGET}>)
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS unit)
  if(HYGO_SANITIZE)
    # The wrapper preloads umockdev ahead of the sanitizer runtime; the test runs correctly all the same.
    set_tests_properties(${ARG_NAME} PROPERTIES
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::verify_asan_link_order=0")
  endif()
endfunction()

# The conversion tests in the 32-bit Windows build, so that the code that ships is the code that
# is tested; scripts/test-windows runs them under Wine. GoogleTest is built from the sources that
# Debian's googletest package installs. Tests may use exceptions; the product code does not.
set(VANTREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${VANTREL_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${VANTREL_GOOGLETEST_SOURCE}: apt-get install googletest")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VANTREL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own settings header, ahead of the one in its sources (see the header).
target_include_directories(gtest BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/googletest-mingw)

add_executable(convert_tests
    ${PROJECT_SOURCE_DIR}/tests/convert/parse_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/convert/format_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/convert/roundtrip_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/convert/state_test.cpp)
target_compile_options(convert_tests PRIVATE ${VANTREL_WARNINGS})
target_link_libraries(convert_tests PRIVATE vantrel_core gtest_main)
set_target_properties(convert_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

# The version resource of a vantrel.exe, read by the platform as the file's properties read it:
# version_tests.exe PROGRAM.
add_executable(version_tests ${PROJECT_SOURCE_DIR}/tests/window/version_test.cpp)
target_compile_options(version_tests PRIVATE ${VANTREL_WARNINGS})
target_include_directories(version_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
target_link_libraries(version_tests PRIVATE gtest version)
set_target_properties(version_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

# The test programs of the Qt-free core, the same in every tree: the desktop
# tree runs them with CTest, the engine-only tree cross-compiled for Windows
# runs them under Wine, and the browser tree under node.

add_library(core_test_support INTERFACE
    ${PROJECT_SOURCE_DIR}/tests/support/picturetext.h
    ${PROJECT_SOURCE_DIR}/tests/support/timedsession.h)
target_link_libraries(core_test_support INTERFACE view)

add_executable(lesson_tests
    ${PROJECT_SOURCE_DIR}/tests/lesson_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/recording_fakes.h)
target_link_libraries(lesson_tests PRIVATE lesson GTest::gtest_main)

add_executable(view_tests
    ${PROJECT_SOURCE_DIR}/tests/view/view_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/command_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/remote_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/help_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/frontend_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/options_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/fit_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/looks_tests.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/predict_tests.cpp)
target_link_libraries(view_tests PRIVATE view core_test_support GTest::gtest_main)
# The same false overlapping-copy warning as the core's options.cpp (GCC bug
# 105329), here in MinGW's -O3 build of the help text's test.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/view/options_tests.cpp
        PROPERTIES COMPILE_OPTIONS -Wno-restrict)
endif()

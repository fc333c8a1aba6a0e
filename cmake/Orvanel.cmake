# Shared build helpers. Every target names its own files, one a line and
# sorted, so that the build says what each part is made of and a file that
# is added or moved shows in the change that adds or moves it.

# orvanel_library(<target> SOURCES files... [LINK libs...])
function(orvanel_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINK})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The tests are built with the libraries' warnings; the test command turns
# them into errors (ORVANEL_TEST_WARNINGS_AS_ERRORS), so a warning in a test
# fails the run instead of scrolling past.
option(ORVANEL_TEST_WARNINGS_AS_ERRORS "Fail the build of a test on a warning" OFF)
function(orvanel_test_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVANEL_TEST_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvanel_test_suite(<target> <folder> [WIDGETS] SOURCES files... [LINK libs...])
# One GoogleTest binary per source folder, its files given relative to
# <folder>, its fixtures in <folder>/data. WIDGETS suites get a QApplication main.
function(orvanel_test_suite target folder)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LINK" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${folder}/)
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_WIDGETS)
    target_link_libraries(${target} PRIVATE orvanel_test_support orvanel_test_main_widgets ${ARG_LINK} GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE orvanel_test_support ${ARG_LINK} GTest::gmock GTest::gtest GTest::gtest_main)
  endif()
  orvanel_test_warnings(${target})
  target_compile_definitions(${target} PRIVATE ORVANEL_TEST_DATA="${folder}/data")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

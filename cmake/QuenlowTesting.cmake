include(GoogleTest)

# ql_add_gtest(<target> SOURCES ... [LIBS ...] [DISPLAY] [NO_MAIN])
# Builds a GoogleTest executable and registers each of its cases with ctest;
# the cases are listed at test time through Wine. DISPLAY cases move the
# mouse or need the foreground, so they never run beside each other.
function(ql_add_gtest target)
  cmake_parse_arguments(A "DISPLAY;NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_compile_options(${target} PRIVATE ${QL_WARNINGS})
  if(A_NO_MAIN)
    target_link_libraries(${target} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  # A case passes only when GoogleTest reports it passed: under Wine a test
  # process that overflows its stack ends with exit code 0.
  set(props TIMEOUT 120 PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test")
  if(A_DISPLAY)
    list(APPEND props RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    PROPERTIES ${props})
endfunction()

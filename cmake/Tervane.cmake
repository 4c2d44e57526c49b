# Shared settings for the project's own targets.
# Warnings apply to our code only; third-party headers come in as system headers.
function(tervane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A GoogleTest executable registered with CTest; LABEL is "unit" (no window)
# or "window" (needs a display, run through scripts/with-xvfb.sh).
function(tervane_test name label)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tervane_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} TervaneTestMain GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

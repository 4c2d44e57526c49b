# Shared settings for the project's own targets.
# Warnings apply to our code only; third-party headers come in as system headers.
function(tervane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The .cpp files under the calling folder, outside its tests/, in VAR; with
# MATCHING or NOT_MATCHING, only those whose path inside the folder matches the
# regular expression or does not. Matched inside the folder, so that where the
# checkout lies (e.g. under a folder named tests) changes nothing.
function(tervane_sources var)
  cmake_parse_arguments(S "" "MATCHING;NOT_MATCHING" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^tests/")
  if(S_MATCHING)
    list(FILTER sources INCLUDE REGEX "${S_MATCHING}")
  endif()
  if(S_NOT_MATCHING)
    list(FILTER sources EXCLUDE REGEX "${S_NOT_MATCHING}")
  endif()
  list(TRANSFORM sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set(${var} ${sources} PARENT_SCOPE)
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

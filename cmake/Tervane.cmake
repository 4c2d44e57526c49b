# Shared settings for the project's own targets.
# Warnings apply to our code only; third-party headers come in as system headers.
function(tervane_warnings target)
  # A precompiled header that the compiler cannot use is compiled over in every file: say so.
  # The save stream's Open hides the plain stream's on purpose (no stream without its
  # version); clang's -Wall would say so, after any earlier option that silenced it.
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Winvalid-pch>
                                           $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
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

# Precompiled headers: the standard, boost, Ogre, CEGUI and GoogleTest headers
# that most of our files include, compiled once for each kind of target and
# reused by every target of that kind. A kind names what its targets may see:
# "core" neither Ogre nor CEGUI, "graphics" both, "widgets" CEGUI alone (in a
# shared library); "core-tests", "graphics-tests" and "widgets-tests" add
# GoogleTest for the test programs. Each kind's header is made by a target of
# its own that defines no macro: a header made with a macro is refused by the
# files compiled without it.
option(TERVANE_PCH "Precompile the libraries' headers" ON)
set(TERVANE_PCH_STANDARD <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <filesystem> <fstream> <functional>
    <list> <map> <memory> <set> <sstream> <string> <utility> <vector>)
set(TERVANE_PCH_core ${TERVANE_PCH_STANDARD} <boost/format.hpp> <boost/lexical_cast.hpp> <boost/signals2/signal.hpp>)
set(TERVANE_PCH_graphics ${TERVANE_PCH_core} <OGRE/Ogre.h> <CEGUI/CEGUI.h>)
set(TERVANE_PCH_widgets ${TERVANE_PCH_STANDARD} <CEGUI/CEGUI.h>)
set(TERVANE_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)
function(tervane_precompile target kind)
  if(NOT TERVANE_PCH)
    return()
  endif()
  set(owner TervanePrecompiled-${kind})
  if(NOT TARGET ${owner})
    string(REPLACE "-tests" "" base ${kind})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
    tervane_warnings(${owner})
    # The libraries' include folders, as the kind's targets have them.
    find_package(Boost 1.74 REQUIRED)
    target_include_directories(${owner} SYSTEM PRIVATE ${Boost_INCLUDE_DIRS})
    if(base STREQUAL "graphics")
      target_link_libraries(${owner} PRIVATE PkgConfig::OGRE PkgConfig::CEGUI)
    elseif(base STREQUAL "widgets")
      target_link_libraries(${owner} PRIVATE PkgConfig::CEGUI)
    endif()
    if(kind STREQUAL "widgets")
      set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE ON) # as the shared library
    endif()
    set(headers ${TERVANE_PCH_${base}})
    if(NOT base STREQUAL kind)
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
      list(APPEND headers ${TERVANE_PCH_TESTS})
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# A GoogleTest executable registered with CTest; LABEL is "unit" (no window)
# or "window" (needs a display, run through scripts/with-xvfb.sh). PCH is the
# kind of its precompiled headers (see tervane_precompile), none by default.
function(tervane_test name label)
  cmake_parse_arguments(T "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tervane_warnings(${name})
  if(T_PCH)
    tervane_precompile(${name} ${T_PCH})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} TervaneTestMain GTest::gmock)
  # A window test renders in software on several threads, and its game's
  # clock runs on while the frames are late: each takes two processors'
  # room, so that a parallel run does not starve them.
  if(label STREQUAL "window")
    set(processors 2)
  else()
    set(processors 1)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} PROCESSORS ${processors}
    DISCOVERY_TIMEOUT 60)
  set_property(GLOBAL APPEND PROPERTY TERVANE_TEST_PROGRAMS_${label} ${name})
endfunction()

# For each label, a target "<label>_tests" that builds its test programs, and
# the list of their files, one a line, in the build folder's
# <label>-test-programs.txt, for a run of each program whole.
function(tervane_list_test_programs)
  foreach(label unit window)
    get_property(programs GLOBAL PROPERTY TERVANE_TEST_PROGRAMS_${label})
    add_custom_target(${label}_tests)
    if(programs)
      add_dependencies(${label}_tests ${programs})
    endif()
    list(TRANSFORM programs REPLACE ".+" "$<TARGET_FILE:\\0>")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${label}-test-programs.txt CONTENT "$<JOIN:${programs},\n>\n")
  endforeach()
endfunction()

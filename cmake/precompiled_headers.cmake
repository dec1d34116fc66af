# Precompiled headers: the standard headers most sources include and, for the
# test executables, GoogleTest and GoogleMock. Parsing these again for every
# source was a large share of the test build. They reach every C++ source of a
# target through the target itself, so a new file needs no CMake edit.
#
# The optimised configurations (release, benchmarks) go without them: there
# every source is compiled on its own, which shows one that forgot an
# include, and GCC reports false bounds warnings in optimised standard-library
# code reached through a forced include. The optimised generator library
# (tools/) goes without them for the same reason.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(pch_default OFF)
else()
  set(pch_default ON)
endif()
option(ADVENTURE_PCH "Precompile the common headers" ${pch_default})

set(ADVENTURE_PCH_HEADERS algorithm cstdint cstring filesystem functional map memory string vector)
set(ADVENTURE_PCH_TEST_HEADERS gtest/gtest.h gmock/gmock.h)

# adventure_precompile(<target> [TESTS])
function(adventure_precompile target)
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  if(NOT ADVENTURE_PCH)
    return()
  endif()
  set(headers ${ADVENTURE_PCH_HEADERS})
  if(P_TESTS)
    list(APPEND headers ${ADVENTURE_PCH_TEST_HEADERS})
  endif()
  # C sources, should a layer get one, keep their own headers.
  set(entries)
  foreach(header IN LISTS headers)
    list(APPEND entries "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${entries})
endfunction()

# Precompiled headers: the standard headers most sources include and, for the
# test executables, GoogleTest and GoogleMock. Parsing these again for every
# source was a large share of the build. They reach every C++ source of a
# target through the target itself, so a new file needs no CMake edit. Sources
# still include what they use: ADVENTURE_PCH=OFF builds without them.
option(ADVENTURE_PCH "Precompile the common headers" ON)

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

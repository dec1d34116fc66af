# Read by CTest once the game's tests are listed. The soak plays for an
# hour unless ADVENTURE_SOAK_SECONDS says otherwise, so it carries the label
# "soak" and runs only when CTest's own command line asks for it by name or
# label (`ctest -L soak`, `ctest -R Soak`); any other run lists it as
# disabled. Its time limit follows the soak's length.
set(soak_seconds 3600)
if("$ENV{ADVENTURE_SOAK_SECONDS}" MATCHES "^[1-9][0-9]*$")
  set(soak_seconds "$ENV{ADVENTURE_SOAK_SECONDS}")
endif()
math(EXPR soak_timeout "${soak_seconds} + 600")
# The arguments, NUL-separated, in hexadecimal: "soak" or "Soak" at a byte boundary.
file(READ /proc/self/cmdline ctest_arguments HEX)
set(soak_asked FALSE)
if(ctest_arguments MATCHES "^(..)*(73|53)6f616b")
  set(soak_asked TRUE)
endif()
foreach(test IN LISTS game_tests_TESTS)
  if(test MATCHES "^Soak\\.")
    # A disabled test takes no part in fixtures, so a run that leaves the
    # soak out (every run that does not ask for it) does not pull it back in
    # as a set-up step of the game folder's check.
    set_tests_properties("${test}" PROPERTIES LABELS soak TIMEOUT ${soak_timeout})
    if(NOT soak_asked)
      set_tests_properties("${test}" PROPERTIES DISABLED TRUE)
    endif()
  endif()
endforeach()

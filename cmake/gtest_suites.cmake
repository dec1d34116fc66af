# Read by CTest when it starts (see adventure_discover_tests): lists the
# GoogleTest cases of one test program and registers one CTest test per
# suite, which runs the suite's cases in one process. A sanitized process
# costs a third of a second or more to start and to leak-check at its end,
# often more than the case itself; a suite in one process pays that once.
# The suites in `alone` keep one process per case, named <suite>.<case>:
# their cases leave state behind in the process for the next case, or a
# fixture or label names one of them.
#
# Every test runs in the work folder with the test environment and, for the
# check of the game folder that runs after all others, is a set-up step of
# "game_folder_users". A suite named in `costs` ("<suite>=<seconds>") gets
# that COST, and so does each case of it when it runs alone: CTest starts
# costly tests first.
#
# Set by the caller: target, executable, working_dir, environment,
# tests_file, timeout, batch_timeout, alone, costs.

if(NOT EXISTS "${executable}")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()

if(NOT EXISTS "${tests_file}" OR "${executable}" IS_NEWER_THAN "${tests_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${tests_file}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${tests_file}")
  execute_process(COMMAND "${executable}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}" TIMEOUT 60
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${executable} failed (${status}):\n${listing}")
  endif()

  # One line each: "<suite>." (a comment may follow) or "  <case>".
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(script "")
  set(names "")
  set(suite "")
  set(suite_alone FALSE)
  foreach(line IN LISTS listing)
    if(line MATCHES "^([^ #]+)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      # The suite's own name, without an instantiation's prefix or a type's number.
      string(REGEX REPLACE "^[^/]*/" "" base "${suite}")
      string(REGEX REPLACE "/[0-9]+$" "" base "${base}")
      # CTest reads this without the project's policies: no IN_LIST.
      list(FIND alone "${base}" alone_at)
      if(NOT alone_at EQUAL -1)
        set(suite_alone TRUE)
      else()
        set(suite_alone FALSE)
        set(name "${suite}")
        string(APPEND script "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
          "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${batch_timeout})\n")
      endif()
    elseif(line MATCHES "^  ([^ ]+)" AND suite_alone)
      set(name "${suite}.${CMAKE_MATCH_1}")
      string(APPEND script "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${name}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${timeout}"
        " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
    else()
      continue()
    endif()
    foreach(cost IN LISTS costs)
      if(cost MATCHES "^(.+)=(.+)$" AND CMAKE_MATCH_1 STREQUAL base)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${CMAKE_MATCH_2})\n")
      endif()
    endforeach()
    list(APPEND names "${name}")
  endforeach()

  string(APPEND script "set(${target}_TESTS [==[${names}]==])\n"
    "set_tests_properties(\${${target}_TESTS} PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==]"
    " ENVIRONMENT [==[${environment}]==] FIXTURES_SETUP game_folder_users)\n")
  file(WRITE "${tests_file}" "${script}")
endif()
include("${tests_file}")

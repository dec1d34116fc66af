# One static library per layer. Sources are found by globbing so that adding a
# file never needs a CMake edit; tests live in <layer>/tests, fuzz targets in
# <layer>/fuzz with their seed corpora in <layer>/fuzz/corpus/<target>/.

set(ADVENTURE_TEST_ENV
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
  "XDG_DOCUMENTS_DIR=${CMAKE_BINARY_DIR}/test-home/Documents"
  "HOME=${CMAKE_BINARY_DIR}/test-home"
  # intercept_tls_get_addr=0: the leak check at exit does not walk the
  # dynamic TLS blocks it tracks for every thread; it crashed now and then
  # on those of GL driver threads. Static TLS is still walked, and what
  # only the driver's dynamic TLS reaches is the driver's (lsan.supp).
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
  "ADVENTURE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "ADVENTURE_GAME_DIR=${GAME_DIR}")
if(ADVENTURE_TSAN)
  # Mesa's software rasterizer threads hand work and fences back through
  # atomics ThreadSanitizer does not see, so every test that draws reported
  # the driver's own fences (a mutex of a 112-byte block of the driver's,
  # destroyed on the main thread after a rasterizer thread took it). Mesa
  # rasterizing on the calling thread draws the same, and leaves the
  # reports to what our threads (sound streams, video decoders, the audio
  # device's callback) do.
  list(APPEND ADVENTURE_TEST_ENV "LP_NUM_THREADS=0")
endif()

# adventure_layer(<name> DIR <dir> [UNOPTIMISED_WHEN_SANITIZED] [EXCLUDE <subdir>...] [LIBS <lib>...]
#                 [TEST_LIBS <lib>...] [TESTS_ALONE <suite>...])
# TESTS_ALONE: suites whose cases run one process each (adventure_discover_tests).
# UNOPTIMISED_WHEN_SANITIZED: the sanitizer configuration compiles the layer
# without optimisation, in less than half the time and just as checked. For
# the layers above the media framework: the tests spend a few hundredths of
# their time in their code and most of it in the pixel, text and sound loops
# below (the minigames' solve runs take a sixth longer, the scene runs no longer).
function(adventure_layer name)
  cmake_parse_arguments(L "UNOPTIMISED_WHEN_SANITIZED" "DIR" "EXCLUDE;LIBS;TEST_LIBS;TESTS_ALONE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp ${L_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "^${L_DIR}/(.*/)?(tests|fuzz)/")
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${L_DIR}/${ex}(/|$)")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    # Sources are compiled sixteen to a unit: the headers they share are then
    # parsed once per unit, which roughly halves a clean build. File-local
    # names therefore have to differ across a layer.
    adventure_unity(${name})
    if(ADVENTURE_SANITIZE)
      target_precompile_headers(${name} PRIVATE ${ADVENTURE_STANDARD_HEADERS})
      if(L_UNOPTIMISED_WHEN_SANITIZED)
        # The fuzz targets reuse the precompiled header, so they follow suit.
        set_property(TARGET ${name} PROPERTY ADVENTURE_OPTIMISATION -O0)
        target_compile_options(${name} PRIVATE -O0)
      else()
        set_property(GLOBAL APPEND PROPERTY ADVENTURE_OPTIMISED_LAYERS ${name})
      endif()
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    adventure_warnings(${name})
    # Coverage hooks for libFuzzer's search, where asked for; in the other
    # programs that link the library the sanitizer runtime answers them with
    # empty functions, a call at every comparison.
    target_compile_options(${name} PRIVATE ${ADVENTURE_FUZZ_COVERAGE_OPTIONS})
  else()
    # A layer that holds no code yet still passes its dependencies on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()

  if(ADVENTURE_FUZZ)
    adventure_fuzz_targets(${name} ${L_DIR})
  endif()
  if(NOT ADVENTURE_TESTS)
    return()
  endif()
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${L_DIR}/tests/*.cpp)
  if(NOT tsrcs)
    return()
  endif()
  add_executable(${name}_tests ${tsrcs})
  target_link_libraries(${name}_tests PRIVATE ${name} testsupport ${L_TEST_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    ADVENTURE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ADVENTURE_TESTS_DIR="${L_DIR}/tests"
    ADVENTURE_GAME_DIR="${GAME_DIR}")
  adventure_warnings(${name}_tests)
  adventure_test_executable(${name}_tests)
  # Tests read generated fixtures from the game folder.
  if(TARGET game_data)
    add_dependencies(${name}_tests game_data)
  endif()
  adventure_discover_tests(${name}_tests ALONE ${L_TESTS_ALONE})
endfunction()

# The suites that take longest, with their seconds on two busy cores. CTest
# starts the costliest tests first, but a fresh build has no timings of its
# own yet (CTest keeps them in Testing/Temporary/CTestCostData.txt after a
# run): without these the longest suites could start last and run on alone
# while the other core idles.
set(ADVENTURE_SUITE_COSTS
  ScreenGallery=118 MinigameSolve=75 MinigameRun=62 SceneRun=47 SampleList=45 RendererParity=40 SampleGameTrace=34 StoryFrame=27
  RobotRun=18 ExtrasScreens=13 CreditsScreen=13 PlatesGame=12 FlowDemoScene=11 FlowDemoMusic=11 DuelGame=11
  CheckpointRoundTrip=11 StoryDrawing=10 RackGame=10 VideoDecode=10 AchievementScreens=9 HintTeleport=8
  ProfileDialogsTest=8 MainMenuTest=8 SecretariatStory=8 PipesGame=8 OptionsTest=8 SkullFight=7 InGameMap=7
  SphereGame=7 StoryLevels=7 RuneGateCloseUps=7 InGameMapOnScreen=7 RobotRandomTargets=7 GameModeDialogTest=6
  FrontEndRun=6 SkullsGame=6 FrescoGame=6 GameStartup=6)

# Registers the GoogleTest cases of <target> with CTest when CTest starts
# (cmake/gtest_suites.cmake): one test per suite, which runs the suite's
# cases in one process, and one test per case for the suites named after
# ALONE. The cases are listed by running the sanitized program:
# on two busy cores that can take longer than CTest's usual five seconds. A
# case has five minutes, a suite (the whole screen gallery is one) fifteen.
function(adventure_discover_tests target)
  cmake_parse_arguments(D "" "" "ALONE" ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT "set(target ${target})
set(executable [==[$<TARGET_FILE:${target}>]==])
set(working_dir [==[${WORK_DIR}]==])
set(environment [==[${ADVENTURE_TEST_ENV}]==])
set(tests_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake]==])
set(timeout 300)
set(batch_timeout 900)
set(alone [==[${D_ALONE}]==])
set(costs [==[${ADVENTURE_SUITE_COSTS}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/gtest_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# Test programs whose applications play the build's game folder, wherever
# the program itself lies.
function(adventure_tests_on_game_folder target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport/game_folder_data.cpp)
  target_compile_definitions(${target} PRIVATE ADVENTURE_GAME_DIR="${GAME_DIR}" ADVENTURE_WORK_DIR="${WORK_DIR}")
endfunction()

# The search for new inputs (make fuzz) steers by coverage hooks in every
# library. Replaying the seeds (make test) runs each input once and needs
# none: without them the libraries compile a tenth faster and the tests run
# without a call at every comparison. The fuzz targets' own sources follow
# their library, whose precompiled header they reuse.
if(ADVENTURE_FUZZ AND ADVENTURE_FUZZ_COVERAGE)
  set(ADVENTURE_FUZZ_COVERAGE_OPTIONS -fsanitize=fuzzer-no-link)
else()
  set(ADVENTURE_FUZZ_COVERAGE_OPTIONS "")
endif()

# Each <dir>/fuzz/<target>.cpp defines LLVMFuzzerTestOneInput and becomes fuzz_<target>.
# A target compiles with its layer's flags, so it reuses the layer's
# precompiled standard headers (half of its compile time). Like the test
# programs it is position-dependent: it links and starts without writing
# hundreds of thousands of relocations of sanitizer data.
function(adventure_fuzz_targets layer dir)
  file(GLOB fsrcs CONFIGURE_DEPENDS ${dir}/fuzz/*.cpp)
  get_target_property(layer_type ${layer} TYPE)
  foreach(src IN LISTS fsrcs)
    get_filename_component(t ${src} NAME_WE)
    add_executable(fuzz_${t} EXCLUDE_FROM_ALL ${src})
    target_link_libraries(fuzz_${t} PRIVATE ${layer})
    target_compile_options(fuzz_${t} PRIVATE ${ADVENTURE_FUZZ_COVERAGE_OPTIONS})
    target_link_options(fuzz_${t} PRIVATE -fsanitize=fuzzer -no-pie)
    if(layer_type STREQUAL "STATIC_LIBRARY")
      target_precompile_headers(fuzz_${t} REUSE_FROM ${layer})
      get_target_property(optimisation ${layer} ADVENTURE_OPTIMISATION)
      if(optimisation)
        target_compile_options(fuzz_${t} PRIVATE ${optimisation})
      endif()
    endif()
    adventure_warnings(fuzz_${t})
    set_property(GLOBAL APPEND PROPERTY ADVENTURE_FUZZ_TARGETS "fuzz_${t}|${dir}/fuzz/corpus/${t}")
  endforeach()
endfunction()

# The unoptimised code (the test programs, the upper layers) and the
# optimised layers below it share the inline functions and templates of the
# standard library and of the lower layers' headers. The linker keeps the
# first copy it reads of each, and it reads a program's own objects and the
# upper layers before it fetches anything from the optimised ones: every call
# that was not inlined went to an unoptimised copy, also from the optimised
# code. So every program of the sanitizer configuration reads the optimised
# layers it links first, whole (they hold only their own layer's code, whose
# dependencies the program links anyway): the game's minigame suites ran in
# a sixth less processor time, and nothing compiles longer.
function(adventure_optimised_layers_of target out)
  set(seen "")
  set(pending ${target})
  # Not while(pending): a list that ends in "...-NOTFOUND" counts as false.
  while(NOT "${pending}" STREQUAL "")
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  get_property(optimised GLOBAL PROPERTY ADVENTURE_OPTIMISED_LAYERS)
  set(found "")
  foreach(layer IN LISTS optimised)
    if(layer IN_LIST seen)
      list(APPEND found ${layer})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every target exists (the top CMakeLists.txt). The fuzz targets
# are left as they are: their replay of the seeds takes seconds, and reading
# whole layers made their links a third longer.
function(adventure_read_optimised_layers_first)
  get_property(fuzz_entries GLOBAL PROPERTY ADVENTURE_FUZZ_TARGETS)
  list(TRANSFORM fuzz_entries REPLACE "\\|.*$" "")
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "EXECUTABLE" OR target IN_LIST fuzz_entries)
        continue()
      endif()
      adventure_optimised_layers_of(${target} layers)
      if(layers)
        list(TRANSFORM layers REPLACE "^(.+)$" "$<TARGET_FILE:\\1>")
        # Link options come before the program's objects on the command line.
        set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS
          "LINKER:--whole-archive" ${layers} "LINKER:--no-whole-archive")
      endif()
    endforeach()
  endwhile()
endfunction()

# Read by CTest once the game's tests are listed, after the robot runs'
# fixtures: the checkpoint tests load what the robot run to the ritual room
# leaves in the game folder ("robot_checkpoints"), so they wait for it, also
# under ctest -j, and selecting one of them with -R runs the robot first.
foreach(test IN LISTS game_tests_TESTS)
  if(test MATCHES "CheckpointRoundTrip(\\.|$)")
    set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED robot_checkpoints)
  endif()
endforeach()

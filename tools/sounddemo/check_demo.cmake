# Runs the sound demo on a game folder with SDL's disk audio driver and checks
# that it played the folder's menu music, menu ambience and ten defined events,
# and that the recorded output is not silent.
# cmake -DDEMO=<sounddemo> -DDATA=<game folder> -DWORK=<scratch folder> -P check_demo.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=disk SDL_VIDEODRIVER=offscreen
                        SDL_DISKAUDIOFILE=${WORK}/sdlaudio.raw ${DEMO} ${DATA}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sounddemo failed (${status}):\n${output}\n${errors}")
endif()
foreach(line "music event: menu" "ambient set: 0_menu.ini")
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "missing \"${line}\" in:\n${output}")
  endif()
endforeach()
string(REGEX MATCHALL "sound event: [a-z_]+ at x = [0-9]+\n" played "${output}")
list(LENGTH played count)
if(NOT count EQUAL 10)
  message(FATAL_ERROR "expected ten defined events, got ${count}:\n${output}")
endif()
# One second of 44.1 kHz stereo 16-bit output from the first second on.
file(READ ${WORK}/sdlaudio.raw sound LIMIT 176400 OFFSET 176400 HEX)
if(NOT sound MATCHES "[1-9a-f]")
  message(FATAL_ERROR "the recorded output is silent")
endif()

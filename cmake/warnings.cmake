# Our own code builds without warnings; third-party headers come in as system headers.
# A float handed to an integer parameter loses its fraction without a word
# (an opacity of 0..1 read as 0..255 draws nothing): every such conversion is
# spelled out, and the test configuration refuses to build one that is not.
function(adventure_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wfloat-conversion)
  if(ADVENTURE_SANITIZE)
    target_compile_options(${target} PRIVATE -Werror=float-conversion)
  endif()
endfunction()

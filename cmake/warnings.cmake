# Our own code builds without warnings; third-party headers come in as system headers.
function(adventure_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

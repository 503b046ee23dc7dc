# Warnings are errors on the project's own targets only; third-party headers come in as SYSTEM.
function(bbq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wformat=2 -Wno-format-nonliteral)
endfunction()

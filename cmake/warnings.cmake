# One place for the warning and sanitizer flags; every target of the project goes through it.
# Warnings stop the build only where ORVANE_WERROR asks for it (the dev preset): an optimised
# build with another compiler must not fail on that compiler's false warnings.
function(orvane_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# The program's own functions that a start runs, up to the painted main menu, laid side by side at
# the front of its code. Compiled one section per function, they would otherwise sit where their
# source files fall: a start then touched nearly every 64 KB of the 3 MB of code, and the kernel
# maps every page it reads around each touch, so the start held 1.9 MB of code in memory for the
# 150 KB it ran. src/app/startup-order.txt lists them, first met first (scripts/startup-order.sh
# writes it); a name no longer in the program is skipped, a function not yet listed falls where
# its source file does.
set(TOVME_STARTUP_ORDER ${PROJECT_SOURCE_DIR}/src/app/startup-order.txt)

# One section per function for the libraries the programs are made of, so the linker can move
# each function on its own.
function(tovme_function_sections target)
  target_compile_options(${target} PRIVATE -ffunction-sections)
endfunction()

# Links `target` with the start-up functions in front (LLVM's linker reads the list; without it
# the program is linked as it stands).
function(tovme_order_startup target)
  if(TOVME_HAVE_LLD)
    target_link_options(${target} PRIVATE "LINKER:--symbol-ordering-file=${TOVME_STARTUP_ORDER}"
                        "LINKER:--no-warn-symbol-ordering")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TOVME_STARTUP_ORDER})
  endif()
endfunction()

# TOVME_SANITIZE: every target is compiled and linked with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, for a build of its own (scripts/sanitize.sh). Undefined behaviour
# stops the program at once instead of printing and going on, so that a test cannot pass over it.
option(TOVME_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TOVME_SANITIZE)
  set(TOVME_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
  add_compile_options(${TOVME_SANITIZE_FLAGS})
  add_link_options(${TOVME_SANITIZE_FLAGS})
  # The standard library's own index checks (std::array, std::vector, std::string): ASan misses an
  # index past one array that still lands inside the object holding it.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

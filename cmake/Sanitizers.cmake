# The test build is a memory-safety run: every target is compiled and linked with ASan and UBSan.
# GCC's UBSan leaves out float-to-int overflow unless asked, and the standard library checks its own
# preconditions (indexes, clamp bounds) only with its assertions on.
if(BBQ_SANITIZE)
  set(BBQ_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
      -fno-omit-frame-pointer)
  add_compile_options(${BBQ_SANITIZER_FLAGS})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${BBQ_SANITIZER_FLAGS})
endif()

# The test build is a memory-safety run: every target is compiled and linked with ASan and UBSan.
if(BBQ_SANITIZE)
  set(BBQ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${BBQ_SANITIZER_FLAGS})
  add_link_options(${BBQ_SANITIZER_FLAGS})
endif()

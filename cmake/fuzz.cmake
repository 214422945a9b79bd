# The fuzz build (-DQM_FUZZ=ON, clang only): every library is compiled with AddressSanitizer,
# UndefinedBehaviorSanitizer (any finding aborts) and libFuzzer's coverage; the targets in fuzz/
# link libFuzzer's driver.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QM_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# The fuzz build (-DQM_FUZZ=ON, clang only): every library is compiled with AddressSanitizer,
# UndefinedBehaviorSanitizer (any finding aborts) and libFuzzer's coverage; the targets in fuzz/
# link libFuzzer's driver. The sanitizer's function-type check is left out: with it, clang 14 cannot
# lay out a routine (a coroutine) that is a free or static function ("Cannot represent a
# difference across sections").
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QM_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function
                    -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# The fuzz build (-DQM_FUZZ=ON, clang only): every library is compiled with AddressSanitizer,
# UndefinedBehaviorSanitizer (any finding aborts) and libFuzzer's coverage; the targets in fuzz/
# link libFuzzer's driver. UBSan's function-type check is on: a call through a function pointer of
# another type aborts. With it and the coverage, clang 14 cannot lay out a routine (a coroutine) that
# is a free or static function ("Cannot represent a difference across sections"), so a routine is a
# member function or a lambda (a free one returns a lambda's routine, as ui/menu_logic.cpp does).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QM_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

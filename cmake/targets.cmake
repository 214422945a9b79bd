# qm_library(NAME <target> DIR <folder> [EXCLUDE <subfolder>] [DEPS <targets...>] [LIBS <libs...>])
# One static library per code folder; sources are every .cpp below the folder.
# [EXCLUDE <subfolder>]: leave out a subfolder that is a library of its own.
function(qm_library)
  cmake_parse_arguments(A "" "NAME;DIR;EXCLUDE" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  list(REMOVE_ITEM srcs ${QM_BUILD_KIND_SOURCE})  # linked by each executable (CMakeLists.txt)
  if(A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${A_DIR}/${A_EXCLUDE}/")
  endif()
  if(srcs)
    add_library(${A_NAME} STATIC ${srcs})
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} ${A_LIBS})
    if(TARGET qm_pch)
      target_precompile_headers(${A_NAME} REUSE_FROM qm_pch)
    endif()
  else()
    add_library(${A_NAME} INTERFACE)
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS} ${A_LIBS})
  endif()
endfunction()

# The time-outs of the test programs' tests: QM_TEST_TIMEOUT seconds each; a long play-through
# (a gtest filter in qm_tests' LONG) gets QM_LONG_TEST_TIMEOUT. The sanitizer build runs several
# times slower, so both scale there.
set(QM_TEST_TIMEOUT 300)
set(QM_LONG_TEST_TIMEOUT 600)
if(QM_SANITIZE)
  set(QM_LONG_TEST_TIMEOUT 2400)
endif()

# qm_tests(NAME <exe> DIR <folder> DEPS <targets...> [LONG <gtest filter>] [DEV])
# One GoogleTest executable per tests folder; sources are every .cpp in it and its subfolders,
# compiled once into <exe>_objects. LONG: the tests (a gtest filter, "A.*:B.*") that take
# QM_LONG_TEST_TIMEOUT. DEV: the same objects are linked a second time into <exe>_dev, the developer
# build (CMakeLists.txt), whose tests run as "dev.<test>" beside the normal ones.
function(qm_tests)
  cmake_parse_arguments(A "DEV" "NAME;DIR;LONG" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${A_NAME}_objects OBJECT ${srcs})
  target_link_libraries(${A_NAME}_objects PUBLIC ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${A_NAME}_objects PUBLIC QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(TARGET qm_test_pch)
    target_precompile_headers(${A_NAME}_objects REUSE_FROM qm_test_pch)
  endif()
  set(programs ${A_NAME})
  if(A_DEV AND NOT QM_DEV_BUILD)
    list(APPEND programs ${A_NAME}_dev)
  endif()
  set(env "QM_DATA_DIR=${CMAKE_SOURCE_DIR}/data")
  foreach(exe IN LISTS programs)
    add_executable(${exe})
    target_link_libraries(${exe} PRIVATE ${A_NAME}_objects)
    set(prefix "")
    if(exe MATCHES "_dev$")
      set_target_properties(${exe} PROPERTIES QM_DEVELOPER_BUILD ON)
      set(prefix "dev.")
    endif()
    if(A_LONG)
      gtest_discover_tests(${exe} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TEST_FILTER "-${A_LONG}" TEST_PREFIX "${prefix}"
                           PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${QM_TEST_TIMEOUT} DISCOVERY_TIMEOUT 60)
      gtest_discover_tests(${exe} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TEST_FILTER "${A_LONG}" TEST_PREFIX "${prefix}"
                           PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${QM_LONG_TEST_TIMEOUT} DISCOVERY_TIMEOUT 60)
    else()
      gtest_discover_tests(${exe} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TEST_PREFIX "${prefix}"
                           PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${QM_TEST_TIMEOUT} DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()

# qm_seed_replay_test(<test> <replay executable> <seed folders or files...>)
# A CTest test that runs a fuzz target linked with the seed replay (fuzz/support/replay_main.cpp)
# over its seeds, with the limits the fuzzer applies: 10 s an input, 2.5 GB. A failing seed fails
# the test with the seed's file named; in a sanitizer build any UBSan finding ends the run.
function(qm_seed_replay_test test exe)
  add_test(NAME ${test} COMMAND ${exe} -timeout=10 -rss_limit_mb=2560 ${ARGN}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${test} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QM_DATA_DIR=${CMAKE_SOURCE_DIR}/data;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

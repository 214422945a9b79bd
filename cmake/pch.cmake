# Precompiled headers (-DQM_PCH=ON, the default): the standard headers most sources include and the
# engine's object model, compiled once for the libraries (qm_pch) and once with GoogleTest for the
# test programs (qm_test_pch). qm_library and qm_tests reuse them, so every source starts from the
# parsed headers. Each source still includes what it uses: a build with -DQM_PCH=OFF (scripts/run,
# scripts/fuzz) shows a missing include. With ccache, set
# CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime.
set(QM_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <span>
  <stdexcept> <string> <string_view> <unordered_map> <vector>
  "${CMAKE_SOURCE_DIR}/engine/core/engine.h")
add_compile_options(-Winvalid-pch)  # says so when a source cannot use the header it was given

add_library(qm_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_precompile_headers(qm_pch PRIVATE ${QM_PCH_HEADERS})

if(QM_BUILD_TESTS)
  find_package(GTest REQUIRED)
  add_library(qm_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(qm_test_pch PRIVATE GTest::gtest)
  target_compile_definitions(qm_test_pch PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(qm_test_pch PRIVATE ${QM_PCH_HEADERS} <gtest/gtest.h>)
endif()

# cmake -DEXE=<replay> -DARGS=<arguments separated by |> -DEXPECT=<regex> -P expect_failure.cmake
# Passes when the replay fails (a nonzero exit) and what it printed matches EXPECT.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the replay passed; it should fail")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the replay failed (${rc}) without the line: ${EXPECT}")
endif()

# cmake -DPROGRAM=<crashing_cases> -DWORK_DIR=<folder> -P expect_named_hang.cmake
# A case that hangs is named when the program's time limit runs out, the
# program ends with status 124 in time, and its private user folder is gone
# with the temporary files the cases left in it: the programs get WORK_DIR
# as their temporary folder, which must be empty after each run. So must it
# after a program that ends as it should, run with the time limit ctest
# gives every test program (ORDEL_TEST_TIME_LIMIT; run by hand, the script
# sets one), whose thread then runs beside the cases.
#
# In time: the limit is 4 s from the start of the cases (room for the short
# case before the hanging one on a busy machine). The hanging case
# writes when it starts and the program when it ends, on the clock the limit
# runs by, so start-up on a busy machine does not count; the time between
# may exceed the limit only by a margin (LATE_MS) far above the delay of a
# sleeping thread on a loaded machine, yet far below what a limit taken ten
# times over would add. The outer time-out only ends a program whose limit
# never fires.
set(LIMIT_S 4)
set(LATE_MS 8000)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{TMPDIR} "${WORK_DIR}")
if(NOT "$ENV{ORDEL_TEST_TIME_LIMIT}" MATCHES "^[1-9][0-9]*$")
  set(ENV{ORDEL_TEST_TIME_LIMIT} 60)
endif()

function(expect_nothing_left output)
  foreach(what "user folder" "temporary file" "temporary folder")
    if(NOT output MATCHES "${what}: ([^\n]+)")
      message(FATAL_ERROR "the program did not name its ${what}:\n${output}")
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(what STREQUAL "user folder")
      set(folder "${path}")
      string(FIND "${folder}" "${WORK_DIR}/" at)
      if(NOT at EQUAL 0)
        message(FATAL_ERROR "the user folder ${folder} is not in the temporary folder ${WORK_DIR}")
      endif()
    else()
      string(FIND "${path}" "${folder}/" at)
      if(NOT at EQUAL 0)
        message(FATAL_ERROR "the ${what} ${path} is not in the user folder ${folder}")
      endif()
    endif()
  endforeach()
  file(GLOB left LIST_DIRECTORIES true "${WORK_DIR}/*" "${WORK_DIR}/.*")
  if(left)
    message(FATAL_ERROR "the program left ${left} behind:\n${output}")
  endif()
endfunction()

execute_process(
  COMMAND ${PROGRAM} --gtest_brief=1 --gtest_filter=CrashNaming.LeavesTemporaryFiles
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the passing case failed (${result}):\n${output}")
endif()
expect_nothing_left("${output}")

set(ENV{ORDEL_TEST_TIME_LIMIT} ${LIMIT_S})
execute_process(
  COMMAND ${PROGRAM} --gtest_brief=1 --gtest_shuffle=0
          --gtest_filter=CrashNaming.LeavesTemporaryFiles:CrashNaming.Hangs
  TIMEOUT 90
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "the hanging case did not end the program by its time limit (${result}):\n${output}")
endif()
if(NOT output MATCHES "\\[  TIMEOUT \\] CrashNaming\\.Hangs: still running after ${LIMIT_S} s")
  message(FATAL_ERROR "the hanging case is not named:\n${output}")
endif()
if(NOT output MATCHES "started at ([0-9]+) ms")
  message(FATAL_ERROR "the hanging case did not say when it started:\n${output}")
endif()
set(started ${CMAKE_MATCH_1})
if(NOT output MATCHES "ended at ([0-9]+) ms")
  message(FATAL_ERROR "the program did not end through std::quick_exit:\n${output}")
endif()
math(EXPR hung "${CMAKE_MATCH_1} - ${started}")
math(EXPR allowed "${LIMIT_S} * 1000 + ${LATE_MS}")
if(hung GREATER allowed)
  message(FATAL_ERROR "the time limit of ${LIMIT_S} s ended the hanging case only after ${hung} ms:\n${output}")
endif()
expect_nothing_left("${output}")
message(STATUS "CrashNaming.Hangs: ${result} after ${hung} ms, named, nothing left behind")
file(REMOVE_RECURSE "${WORK_DIR}")

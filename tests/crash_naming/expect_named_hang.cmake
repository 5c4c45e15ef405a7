# cmake -DPROGRAM=<crashing_cases> -P expect_named_hang.cmake
# A case that hangs is named when the program's time limit runs out, the
# program ends with status 124 long before the runner's own time-out, and
# its private user folder is gone; so is the folder of a program that ends
# as it should.
function(user_folder output var)
  if(NOT output MATCHES "user folder: ([^\n]+)")
    message(FATAL_ERROR "the program did not name its user folder:\n${output}")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

execute_process(
  COMMAND ${PROGRAM} --gtest_brief=1 --gtest_filter=CrashNaming.SaysWhereItsUserFolderIs
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
user_folder("${output}" folder)
if(NOT result EQUAL 0 OR EXISTS "${folder}")
  message(FATAL_ERROR "a program that passed (${result}) left its user folder ${folder} behind:\n${output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORDEL_TEST_TIME_LIMIT=2
          ${PROGRAM} --gtest_brief=1 --gtest_shuffle=0
          --gtest_filter=CrashNaming.SaysWhereItsUserFolderIs:CrashNaming.Hangs
  TIMEOUT 60
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "the hanging case did not end the program by its time limit (${result}):\n${output}")
endif()
if(NOT output MATCHES "\\[  TIMEOUT \\] CrashNaming\\.Hangs: still running after 2 s")
  message(FATAL_ERROR "the hanging case is not named:\n${output}")
endif()
user_folder("${output}" folder)
if(EXISTS "${folder}")
  message(FATAL_ERROR "the program that ran out of time left its user folder ${folder} behind")
endif()
message(STATUS "CrashNaming.Hangs: ${result}, named, nothing left behind")

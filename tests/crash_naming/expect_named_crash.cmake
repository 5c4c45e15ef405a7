# cmake -DPROGRAM=<crashing_cases> -P expect_named_crash.cmake
# Runs each crashing case after a passing one and expects the process to die
# with a line that names the crashing case, not the one before it.
foreach(case Aborts Segfaults OverflowsStack)
  execute_process(
    COMMAND ${PROGRAM} --gtest_brief=1 --gtest_shuffle=0 --gtest_filter=CrashNaming.Passes:CrashNaming.${case}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "CrashNaming.${case} did not crash:\n${output}")
  endif()
  if(NOT output MATCHES "\\[  CRASHED \\] CrashNaming\\.${case}: signal [0-9]+ \\(SIG[A-Z]+\\)")
    message(FATAL_ERROR "the crash of CrashNaming.${case} (${result}) is not named:\n${output}")
  endif()
  message(STATUS "CrashNaming.${case}: ${result}, named")
endforeach()

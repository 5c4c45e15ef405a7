# cmake -DPROGRAM=<crashing_cases> -DWORK_DIR=<folder> -P expect_named_crash.cmake
# Runs each crashing case after a passing one and expects the process to die
# with a line that names the crashing case, not the one before it. In a build
# with AddressSanitizer, a fault must still reach the sanitizer: its report
# follows the name. A crashed program cannot remove its private user folder,
# so the programs make theirs in WORK_DIR, which goes at the end.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(run ${CMAKE_COMMAND} -E env "TMPDIR=${WORK_DIR}" ${PROGRAM})
execute_process(
  COMMAND ${run} --gtest_brief=1 --gtest_filter=CrashNaming.SaysWhetherAddressSanitizerIsIn
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "address sanitizer: (on|off)")
  message(FATAL_ERROR "cannot tell whether the program has AddressSanitizer (${result}):\n${output}")
endif()
set(sanitized ${CMAKE_MATCH_1})
message(STATUS "address sanitizer: ${sanitized}")

foreach(case Aborts Segfaults OverflowsStack)
  execute_process(
    COMMAND ${run} --gtest_brief=1 --gtest_shuffle=0 --gtest_filter=CrashNaming.Passes:CrashNaming.${case}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "CrashNaming.${case} did not crash:\n${output}")
  endif()
  set(name "\\[  CRASHED \\] CrashNaming\\.${case}: signal [0-9]+ \\(SIG[A-Z]+\\)")
  if(NOT output MATCHES "${name}")
    message(FATAL_ERROR "the crash of CrashNaming.${case} (${result}) is not named:\n${output}")
  endif()
  # AddressSanitizer reports faults; an abort is left to the default action.
  if(sanitized STREQUAL "on" AND NOT case STREQUAL "Aborts"
     AND NOT output MATCHES "${name}.*ERROR: AddressSanitizer")
    message(FATAL_ERROR "the sanitizer's report does not follow the name of CrashNaming.${case}:\n${output}")
  endif()
  message(STATUS "CrashNaming.${case}: ${result}, named")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

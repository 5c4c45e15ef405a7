# cmake -DPROGRAM=<crashing_cases> -DWORK_DIR=<folder> -P expect_named_crash.cmake
# Runs each crashing case after a passing one and expects the process to die
# with a line that names the crashing case, not the one before it, and by
# the signal that line names: a handler that names the case and then ends
# the program another way would hide from the runner what happened. The
# program runs straight from execute_process, which tells a death by signal
# by its name; a launcher such as `cmake -E env` would turn it into a
# status. In a build with a sanitizer, a fault must still reach the
# sanitizer: its report follows the name, and the sanitizer ends the
# program. An error the sanitizer stops by itself (a use after free, an
# overflow with UndefinedBehaviorSanitizer's halt_on_error=1) is named after
# its report. A crashed program cannot remove its private user folder, so
# the programs make theirs in WORK_DIR, which goes at the end.
#
# The programs run with a time limit, as ctest runs every test program: the
# limit's thread then runs beside the cases, and a crash must be named and
# end the program with it too. ctest gives the limit (ORDEL_TEST_TIME_LIMIT);
# run by hand, the script sets one.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{TMPDIR} "${WORK_DIR}")
if(NOT "$ENV{ORDEL_TEST_TIME_LIMIT}" MATCHES "^[1-9][0-9]*$")
  set(ENV{ORDEL_TEST_TIME_LIMIT} 60)
endif()

function(run filter)
  execute_process(
    COMMAND ${PROGRAM} --gtest_brief=1 --gtest_shuffle=0 --gtest_filter=${filter}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(report "ERROR: [A-Za-z]+Sanitizer|runtime error: ")

run(CrashNaming.SaysWhetherAddressSanitizerIsIn)
if(NOT result EQUAL 0 OR NOT output MATCHES "address sanitizer: (on|off)")
  message(FATAL_ERROR "cannot tell whether the program has AddressSanitizer (${result}):\n${output}")
endif()
set(sanitized ${CMAKE_MATCH_1})
message(STATUS "address sanitizer: ${sanitized}")

# What execute_process reports for a process that a signal ended.
set(death_SIGABRT "Subprocess aborted")
set(death_SIGSEGV "Segmentation fault")
set(signal_Aborts SIGABRT)
set(signal_Segfaults SIGSEGV)
set(signal_OverflowsStack SIGSEGV)
foreach(case Aborts Segfaults OverflowsStack)
  set(signal ${signal_${case}})
  run(CrashNaming.Passes:CrashNaming.${case})
  set(name "\\[  CRASHED \\] CrashNaming\\.${case}: signal [0-9]+ \\(${signal}\\)")
  if(NOT output MATCHES "${name}")
    message(FATAL_ERROR "the crash of CrashNaming.${case} (${result}) is not named as ${signal}:\n${output}")
  endif()
  # AddressSanitizer reports faults; an abort is left to the default action.
  if(sanitized STREQUAL "on" AND NOT case STREQUAL "Aborts" AND NOT output MATCHES "${name}.*(${report})")
    message(FATAL_ERROR "the sanitizer's report does not follow the name of CrashNaming.${case}:\n${output}")
  endif()
  if(output MATCHES "${name}.*(${report})")
    # The sanitizer ends the program after its report, by its exit status
    # or (abort_on_error=1) by an abort.
    if(result STREQUAL "0")
      message(FATAL_ERROR "CrashNaming.${case} ended with status 0 after the sanitizer's report:\n${output}")
    endif()
  elseif(NOT result STREQUAL "${death_${signal}}")
    message(FATAL_ERROR "CrashNaming.${case} was named as ${signal} but ended by '${result}', "
                        "not '${death_${signal}}':\n${output}")
  endif()
  message(STATUS "CrashNaming.${case}: ${result}, named")
endforeach()

# Errors a sanitizer ends the program for by itself: the name follows its
# report. UndefinedBehaviorSanitizer stops at its first report only when
# told; whether it is in shows by its report.
set(stopped ": stopped by the sanitizer, its report above")
if(sanitized STREQUAL "on")
  run(CrashNaming.Passes:CrashNaming.UsesFreedMemory)
  if(NOT output MATCHES "ERROR: AddressSanitizer: heap-use-after-free.*CRASHED \\] CrashNaming\\.UsesFreedMemory${stopped}"
     OR result STREQUAL "0")
    message(FATAL_ERROR "the use after free of CrashNaming.UsesFreedMemory (${result}) is not named after "
                        "the sanitizer's report:\n${output}")
  endif()
  message(STATUS "CrashNaming.UsesFreedMemory: ${result}, named")
endif()
if(DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "$ENV{UBSAN_OPTIONS}:halt_on_error=1")
else()
  set(ENV{UBSAN_OPTIONS} "halt_on_error=1")
endif()
run(CrashNaming.Passes:CrashNaming.OverflowsInteger)
if(output MATCHES "runtime error: ")
  if(NOT output MATCHES "runtime error: .*CRASHED \\] CrashNaming\\.OverflowsInteger${stopped}"
     OR result STREQUAL "0")
    message(FATAL_ERROR "the overflow of CrashNaming.OverflowsInteger (${result}) is not named after "
                        "the sanitizer's report:\n${output}")
  endif()
  message(STATUS "undefined behaviour sanitizer: on")
  message(STATUS "CrashNaming.OverflowsInteger: ${result}, named")
elseif(result EQUAL 0 AND output MATCHES "undefined behaviour went unnoticed")
  message(STATUS "undefined behaviour sanitizer: off")
else()
  message(FATAL_ERROR "CrashNaming.OverflowsInteger ended (${result}) with no sanitizer's report:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

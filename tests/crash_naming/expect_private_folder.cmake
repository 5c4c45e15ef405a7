# cmake -DPROGRAM=<crashing_cases> -DWORK_DIR=<folder> -P expect_private_folder.cmake
# A test program makes its private user folder in the temporary folder it
# was given (TMPDIR), makes that folder first when it is not there (ctest
# names one in the build tree, made only when the build was configured), and
# takes /tmp when TMPDIR is unset or empty. The program must pass, name a
# private folder inside the one it was given, and leave nothing in it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# given: what TMPDIR holds ("<unset>": not in the environment); expected:
# the folder the private one must be made in.
set(cases
  "${WORK_DIR}/not/there/yet|${WORK_DIR}/not/there/yet"
  "${WORK_DIR}/there/|${WORK_DIR}/there"
  "relative/not/there|${WORK_DIR}/relative/not/there"
  "|/tmp"
  "<unset>|/tmp")
file(MAKE_DIRECTORY "${WORK_DIR}/there")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 given)
  list(GET fields 1 expected)
  if(given STREQUAL "<unset>")
    unset(ENV{TMPDIR})
  else()
    set(ENV{TMPDIR} "${given}")
  endif()
  execute_process(
    COMMAND ${PROGRAM} --gtest_brief=1 --gtest_filter=CrashNaming.LeavesTemporaryFiles
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "with TMPDIR '${given}' the program failed (${result}):\n${output}")
  endif()
  if(NOT output MATCHES "user folder: ([^\n]+)")
    message(FATAL_ERROR "with TMPDIR '${given}' the program did not name its user folder:\n${output}")
  endif()
  set(folder "${CMAKE_MATCH_1}")
  string(FIND "${folder}" "${expected}/ordel-test-" at)
  get_filename_component(parent "${folder}" DIRECTORY)
  if(NOT at EQUAL 0 OR NOT parent STREQUAL expected)
    message(FATAL_ERROR "with TMPDIR '${given}' the user folder ${folder} is not in ${expected}")
  endif()
  if(EXISTS "${folder}")
    message(FATAL_ERROR "with TMPDIR '${given}' the program left its user folder ${folder} behind")
  endif()
  if(NOT expected STREQUAL "/tmp")
    file(GLOB left LIST_DIRECTORIES true "${expected}/*" "${expected}/.*")
    if(left)
      message(FATAL_ERROR "with TMPDIR '${given}' the program left ${left} behind")
    endif()
  endif()
  message(STATUS "TMPDIR '${given}': user folder made in ${expected}, nothing left")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

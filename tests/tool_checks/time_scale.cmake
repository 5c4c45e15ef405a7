# cmake -DMODULE=<cmake/OrdelTestTime.cmake> -P time_scale.cmake
# The time limits ORDEL_TEST_TIME_SCALE gives: a table of scales that are
# taken, with the seconds ctest then allows and the program's own limit, and
# of scales that must stop the configure with a message that names the
# setting. Each refused scale runs this script again in a child cmake
# (-DSCALE=...), as a configure would meet it.
cmake_minimum_required(VERSION 3.25)
include("${MODULE}")

if(DEFINED SCALE)
  ordel_scaled_test_time(timeout limit 60 "${SCALE}")
  message(STATUS "timeout ${timeout}, limit ${limit}")
  return()
endif()

# seconds|scale|timeout|limit
set(taken
  "60|1|60|45"
  "60|2|120|105"
  "60|4|240|225"
  "60|1.5|90|75"
  "60|0.5|30|15"
  "60|.5|30|15"
  "360|1.5|540|525"
  "360|0.333|120|105"
  "61|1.5|92|77"
  "60|1.0001|61|46"
  "60|0.000001|20|5"
  "60|0.1|20|5"
  "240|0.1|24|9"
  "60|007.50|450|435"
  "60|3.|180|165")
foreach(row IN LISTS taken)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 seconds)
  list(GET fields 1 scale)
  list(GET fields 2 want_timeout)
  list(GET fields 3 want_limit)
  ordel_scaled_test_time(timeout limit ${seconds} "${scale}")
  if(NOT timeout EQUAL want_timeout OR NOT limit EQUAL want_limit)
    message(FATAL_ERROR "${seconds} s scaled by ${scale}: timeout ${timeout} and limit ${limit}, "
                        "not ${want_timeout} and ${want_limit}")
  endif()
endforeach()

set(refused "0" "0.0" "-1" "-0.5" "abc" "1.5x" "1e2" "" "." "1,5" " 2" "0.0000001" "1234567")
foreach(scale IN LISTS refused)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DMODULE=${MODULE}" "-DSCALE=${scale}" -P "${CMAKE_CURRENT_LIST_FILE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "refused '${scale}'")
  if(result EQUAL 0 OR NOT output MATCHES "ORDEL_TEST_TIME_SCALE")
    message(FATAL_ERROR "the scale '${scale}' was not refused by name (${result}):\n${output}")
  endif()
endforeach()
list(LENGTH taken taken_count)
list(LENGTH refused refused_count)
message(STATUS "${taken_count} scales taken, ${refused_count} refused")

# The time limits of the test programs, scaled for slower builds.
#
# ordel_scaled_test_time(<timeout-var> <limit-var> <seconds> <scale>)
# sets <timeout-var> to the seconds ctest gives a program (<seconds> times
# <scale>, rounded up, and at least ORDEL_TEST_MIN_SECONDS) and <limit-var>
# to its own limit, ORDEL_TEST_LIMIT_MARGIN seconds earlier, so that it can
# name the case that still runs before ctest ends it without a word. The
# scale is a positive decimal number (2, 1.5, 0.5); anything else stops the
# configure with a message naming ORDEL_TEST_TIME_SCALE: a limit of 0 would
# turn off every limit instead.
set(ORDEL_TEST_LIMIT_MARGIN 15)
# Leaves the program a limit of its own, however small the scale.
set(ORDEL_TEST_MIN_SECONDS 20)

function(ordel_scaled_test_time timeout_var limit_var seconds scale)
  # CMake's math knows only whole numbers: the scale becomes a count of
  # millionths, so a product stays far below 64 bits.
  set(refusal "ORDEL_TEST_TIME_SCALE must be a positive number such as 2 or 1.5, not '${scale}'")
  if(scale MATCHES "^\\.?$")
    message(FATAL_ERROR "${refusal}")
  endif()
  if(NOT scale MATCHES "^([0-9]*)(\\.([0-9]*))?$")
    message(FATAL_ERROR "${refusal}")
  endif()
  set(whole "${CMAKE_MATCH_1}")
  set(fraction "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "^0+" "" whole "${whole}")
  string(REGEX REPLACE "0+$" "" fraction "${fraction}")
  string(LENGTH "${whole}" whole_digits)
  string(LENGTH "${fraction}" fraction_digits)
  if(whole_digits GREATER 6 OR fraction_digits GREATER 6)
    message(FATAL_ERROR "ORDEL_TEST_TIME_SCALE takes at most six digits before and after the point, not '${scale}'")
  endif()
  string(SUBSTRING "${fraction}000000" 0 6 millionths)
  string(REGEX REPLACE "^0+" "" millionths "${millionths}")
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  if(millionths STREQUAL "")
    set(millionths 0)
  endif()
  math(EXPR scaled "${whole} * 1000000 + ${millionths}")
  if(scaled EQUAL 0)
    message(FATAL_ERROR "ORDEL_TEST_TIME_SCALE must be above 0, not '${scale}': a limit of 0 turns every limit off")
  endif()
  math(EXPR timeout "(${seconds} * ${scaled} + 999999) / 1000000")
  if(timeout LESS ORDEL_TEST_MIN_SECONDS)
    set(timeout ${ORDEL_TEST_MIN_SECONDS})
  endif()
  math(EXPR limit "${timeout} - ${ORDEL_TEST_LIMIT_MARGIN}")
  set(${timeout_var} ${timeout} PARENT_SCOPE)
  set(${limit_var} ${limit} PARENT_SCOPE)
endfunction()

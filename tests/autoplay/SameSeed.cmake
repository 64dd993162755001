# Two headless autoplay runs of mission 1 with the same seed, each in its own process and data
# folder, write the same report but for the frame times.
#   cmake -DTOLVEK=path/to/tolvek -DWORK=folder -P SameSeed.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE "${WORK}/data${run}")
  execute_process(
    COMMAND "${TOLVEK}" --headless --mission 1 --autoplay --seed 7 --data-dir "${WORK}/data${run}"
            --report "${WORK}/report${run}.json"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${status}: ${errors}")
  endif()
  file(READ "${WORK}/report${run}.json" report${run})
  string(JSON result GET "${report${run}}" result)
  if(NOT result STREQUAL "completed")
    message(FATAL_ERROR "run ${run} did not win mission 1: ${report${run}}")
  endif()
  string(REGEX REPLACE "\"simulationMs\": {[^}]*}" "" outcome${run} "${report${run}}")
endforeach()
if(NOT outcome1 STREQUAL outcome2)
  message(FATAL_ERROR "the same seed gave two reports:\n${report1}\n${report2}")
endif()
message(STATUS "the same report twice:\n${report1}")

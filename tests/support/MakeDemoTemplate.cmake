# The demo installation the test programs copy, made once per test run (the CTest fixture
# demo_template): written beside its place and renamed into it whole, so a test never sees half of
# one. Usage: cmake -DDEMO=<tovmew-demo> -DDIR=<folder> -P MakeDemoTemplate.cmake
file(REMOVE_RECURSE "${DIR}" "${DIR}.part")
execute_process(COMMAND "${DEMO}" "${DIR}.part" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tovmew-demo failed (${result}):\n${output}")
endif()
# Without the demo's own run records: in a copy, the records are those of the test's runs.
file(REMOVE_RECURSE "${DIR}.part/Records")
file(RENAME "${DIR}.part" "${DIR}")

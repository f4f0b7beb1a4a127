# Runs one scenario of the chart program on a fresh simulated handheld and compares what it
# printed (and the workbook it saved, and the screens it wrote) with the reviewed files.
#   -DHANDHELD=... -DSCENARIO=dir/name -DWORKDIR=... -DGOLDEN_DIR=...
# Beside the script name.script: name.expected (the transcript), optionally name.pxl (the
# workbook, placed as "\My Documents\Book.pxl") and name.saved.pxl (that file at the end).
# Every PNG the script writes is compared with GOLDEN_DIR/chart_scenario_<file>;
# HANDHELD_UPDATE_GOLDEN=1 writes them instead.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY "${WORKDIR}/root/My Documents")
if(EXISTS ${SCENARIO}.pxl)
  file(COPY_FILE ${SCENARIO}.pxl "${WORKDIR}/root/My Documents/Book.pxl")
endif()
execute_process(COMMAND ${HANDHELD} --root ${WORKDIR}/root --clock manual --script ${SCENARIO}.script
                WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE transcript ERROR_VARIABLE transcript
                RESULT_VARIABLE status TIMEOUT 120)
file(WRITE ${WORKDIR}/transcript.txt "${transcript}")
file(READ ${SCENARIO}.expected expected)
if(NOT status EQUAL 0 OR NOT transcript STREQUAL expected)
  message(FATAL_ERROR "handheld ended with ${status}; transcript:\n${transcript}\nexpected:\n${expected}")
endif()
if(EXISTS ${SCENARIO}.saved.pxl)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORKDIR}/root/My Documents/Book.pxl"
                          ${SCENARIO}.saved.pxl RESULT_VARIABLE differs)
  if(differs)
    file(READ "${WORKDIR}/root/My Documents/Book.pxl" saved)
    message(FATAL_ERROR "the saved workbook differs:\n${saved}")
  endif()
endif()
file(GLOB screens ${WORKDIR}/*.png)
foreach(screen ${screens})
  get_filename_component(name ${screen} NAME)
  set(golden ${GOLDEN_DIR}/chart_scenario_${name})
  if("$ENV{HANDHELD_UPDATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE ${screen} ${golden})
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${screen} ${golden}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the screen ${screen} differs from ${golden}")
  endif()
endforeach()

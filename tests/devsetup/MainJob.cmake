# The chart product as the main job meets it on a fresh device: installed through the
# application installer, then, after a boot that starts the launcher from its Startup shortcut,
# a stored chart opened from the button in the workbook window and drawn.
#   -DHANDHELD=... -DSOURCE=... -DWORKDIR=... -DGOLDEN=...
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY "${WORKDIR}/root/My Documents")
file(COPY_FILE ${SOURCE}/device/samples/Sales.pxl "${WORKDIR}/root/My Documents/Sales.pxl")
execute_process(COMMAND ${HANDHELD} --root ${WORKDIR}/root --clock manual
                        --script ${SOURCE}/scripts/install-chart-product.txt
                OUTPUT_VARIABLE installed ERROR_VARIABLE installed RESULT_VARIABLE status
                TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT installed MATCHES "install: Plotivanta2 to \\\\Program Files\\\\Plotivanta2\n")
  message(FATAL_ERROR "installing ended with ${status}:\n${installed}")
endif()
execute_process(COMMAND ${HANDHELD} --root ${WORKDIR}/root --clock manual
                        --script ${SOURCE}/scripts/open-stored-chart.txt
                        --snapshot ${WORKDIR}/chart.png
                OUTPUT_VARIABLE opened ERROR_VARIABLE opened RESULT_VARIABLE status TIMEOUT 120)
set(expected "start: \\Program Files\\Plotivanta2\\Plotivanta2Tray.exe\n")
string(APPEND expected "box: Plotivanta2Tray: Plotivanta2 is now running.\n\n")
string(APPEND expected "Find Plotivanta2 icon in\n- Pocket Excel. \n- Today Screen.\n")
string(APPEND expected "start: \\Windows\\pxl.exe\n")
string(APPEND expected "start: \\Program Files\\Plotivanta2\\Plotivanta2.exe\n")
if(NOT status EQUAL 0 OR NOT opened STREQUAL expected)
  message(FATAL_ERROR "the boot ended with ${status}; transcript:\n${opened}\nexpected:\n${expected}")
endif()
if("$ENV{HANDHELD_UPDATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${WORKDIR}/chart.png ${GOLDEN})
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORKDIR}/chart.png ${GOLDEN}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the drawn chart ${WORKDIR}/chart.png differs from ${GOLDEN}")
  endif()
endif()

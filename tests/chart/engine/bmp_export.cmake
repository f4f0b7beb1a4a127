# Writes the export bitmap of the sample chart as .bmp and PNG for portrait, zoom 2 and
# landscape into DIR, with render-chart at TOOL.
# Run as: cmake -DTOOL=... -DDIR=... -P bmp_export.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(view "portrait" "zoom2;--zoom;2" "landscape;--landscape")
  list(GET view 0 name)
  list(LENGTH view count)
  set(arguments)
  if(count GREATER 1)
    list(SUBLIST view 1 -1 arguments)
  endif()
  execute_process(COMMAND "${TOOL}" --title "Export" ${arguments}
                          --bmp "${DIR}/${name}.bmp" --export-png "${DIR}/${name}.png"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "render-chart failed for ${name}: ${result}")
  endif()
endforeach()

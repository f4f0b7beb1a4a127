# Build rules shared by every folder of the project.

# GCC 12 reports false -Wrestrict overlaps inside std::basic_string when a literal is
# concatenated with a string at -O2 and above; the warning is off so -Werror stays meaningful.
set(HANDHELD_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND HANDHELD_WARNINGS -Wno-restrict)
endif()

# clang counts a derived class's Create overloads as hiding the base's, which is the framework's
# own shape (CFrameWnd::Create beside CWnd::Create).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND HANDHELD_WARNINGS -Wno-overloaded-virtual)
endif()

if(HANDHELD_SANITIZE)
  add_compile_options(-fsanitize=${HANDHELD_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${HANDHELD_SANITIZE})
  if(HANDHELD_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# handheld_library(NAME DIRS dir... [DEPS target...]): a static library of every .cpp
# in the named folders (relative to the calling folder).
function(handheld_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PUBLIC_DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HANDHELD_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# handheld_test(NAME AREA area [DEPS target...]): one GoogleTest executable of every .cpp in
# the calling folder, registered with CTest under its area's label.
function(handheld_test name)
  cmake_parse_arguments(ARG "" "AREA" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${HANDHELD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_AREA} TIMEOUT 600
                       ENVIRONMENT "HANDHELD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# handheld_embed_resources(TARGET target FUNCTION name FILES type:id:path ...): compiles files
# (bitmaps, icons) into the target and generates `void name(hh::ResourceSet&)`, which adds each
# file's bytes under its resource type (a number, e.g. 2 for bitmaps) and id. Paths are relative
# to the calling folder.
function(handheld_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;FUNCTION" "FILES" ${ARGN})
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION})
  file(MAKE_DIRECTORY ${outdir})
  set(sources)
  set(declarations "")
  set(additions "")
  set(index 0)
  foreach(entry ${ARG_FILES})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 type)
    list(GET parts 1 id)
    list(GET parts 2 path)
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${path})
    set(symbol ${ARG_FUNCTION}_${index})
    set(output ${outdir}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding ${path}")
    list(APPEND sources ${output})
    string(APPEND declarations "extern const std::uint8_t ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
    string(APPEND additions "    set.AddBytes(${type}u, ${id}u, std::vector<BYTE>(${symbol}, ${symbol} + ${symbol}_size));\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(registry ${outdir}/${ARG_FUNCTION}.cpp)
  file(GENERATE OUTPUT ${registry} CONTENT "// Generated; do not edit.\n#include \"platform/kernel/Module.h\"\n\n#include <cstddef>\n#include <cstdint>\n#include <vector>\n\n${declarations}\nvoid ${ARG_FUNCTION}(hh::ResourceSet& set) {\n${additions}}\n")
  target_sources(${ARG_TARGET} PRIVATE ${sources} ${registry})
endfunction()

# handheld_setup_library_host(TARGET): a program that loads setup libraries with LoadLibraryW.
# A setup library links neither the platform nor the framework but runs on the loading
# program's own, so the program carries every object of both and exports their symbols.
function(handheld_setup_library_host target)
  set(archives afx platform_user platform_gdi platform_net platform_kernel)
  set(files)
  foreach(archive ${archives})
    list(APPEND files $<TARGET_FILE:${archive}>)
  endforeach()
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files}
                      "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${archives})
endfunction()

# Fuzz targets (libFuzzer, clang): the save reader, each content file's loader,
# the script parser and the session recording reader, with ASan + UBSan. Each
# runs as one test for PB_FUZZ_SECONDS over its seed corpus in tests/fuzz/<target>;
# inputs found go to a working corpus in the build directory, crashes beside it.
set(PB_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test")

add_library(pb_fuzz_game STATIC
  ${CMAKE_SOURCE_DIR}/src/core/GameContent.cpp
  ${CMAKE_SOURCE_DIR}/src/core/GameContext.cpp
  ${CMAKE_SOURCE_DIR}/src/core/GameEnv.cpp
  ${CMAKE_SOURCE_DIR}/src/core/IconContent.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ScriptebleObjectCellInfo.cpp
  ${CMAKE_SOURCE_DIR}/src/economy/SaveFileFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/economy/Data.cpp
  ${CMAKE_SOURCE_DIR}/src/economy/DataShop.cpp
  ${CMAKE_SOURCE_DIR}/src/tutorial/TutorialContent.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ScriptRunner.cpp
  ${CMAKE_SOURCE_DIR}/src/app/SessionFile.cpp)
target_link_libraries(pb_fuzz_game PUBLIC pb_engine)
target_compile_definitions(pb_fuzz_game PUBLIC PB_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")

enable_testing()
function(pb_fuzz_target name src)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${src})
  target_link_libraries(fuzz_${name} PRIVATE pb_fuzz_game)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE ${ARGN})
  set(work ${CMAKE_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${work} ${CMAKE_BINARY_DIR}/crashes)
  add_test(NAME fuzz_${name}
           COMMAND fuzz_${name} -max_total_time=${PB_FUZZ_SECONDS} -print_final_stats=1 -timeout=10
                   -artifact_prefix=${CMAKE_BINARY_DIR}/crashes/${name}- ${work}
                   ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300)
endfunction()

pb_fuzz_target(save SaveReaderFuzz.cpp)
pb_fuzz_target(catalog ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=0)
pb_fuzz_target(levels ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=1)
pb_fuzz_target(kitchen ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=2)
pb_fuzz_target(shop ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=3)
pb_fuzz_target(icons ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=4)
pb_fuzz_target(tutorials ContentFuzz.cpp PB_FUZZ_CONTENT_FILE=5)
pb_fuzz_target(script ScriptFuzz.cpp)
pb_fuzz_target(session SessionFuzz.cpp)

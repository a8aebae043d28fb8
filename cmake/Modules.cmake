# Helpers that turn the source layout into targets: one library per module
# folder, one test program per test folder, one benchmark program per file.

set(ENGINE_MODULES "")
set(GAME_MODULES "")

function(_layer_module layer name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${layer}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(target ${layer}_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

macro(engine_module name)
  _layer_module(engine ${name} ${ARGN})
  list(APPEND ENGINE_MODULES engine_${name})
endmacro()

macro(game_module name)
  _layer_module(game ${name} ${ARGN})
  list(APPEND GAME_MODULES game_${name})
endmacro()

macro(app_module name)
  _layer_module(app ${name} ${ARGN})
endmacro()

# src/engine/platform (the SDL2 window and sound output, the OpenGL drawing)
# is a module the desktop program loads only when a run asks for a window or
# sound (engine/core/ProgramModule.h), built beside the programs: a headless
# run never loads SDL2 and the sixty libraries under it. It uses the engine
# of the program that loads it, whose symbols every program exports for it.
# The page links it in.
function(platform_module)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/platform/*.cpp)
  if(EMSCRIPTEN)
    add_library(engine_platform STATIC ${sources})
    target_link_libraries(engine INTERFACE engine_platform)
  else()
    add_library(engine_platform MODULE ${sources})
    set_target_properties(engine_platform PROPERTIES PREFIX "" OUTPUT_NAME runner-platform
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    set(CMAKE_ENABLE_EXPORTS ON PARENT_SCOPE)
    # Every program that can open a window finds it built.
    add_dependencies(engine_render engine_platform)
  endif()
  target_include_directories(engine_platform PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(engine_platform PRIVATE platform_sdl2 platform_gl)
endfunction()

# tests/<layer>/<module>/ becomes the test program <layer>_<module>_tests,
# linked against the matching library (and everything below it).
function(add_test_folders)
  include(GoogleTest)
  file(GLOB layers LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(layer_dir ${layers})
    if(NOT IS_DIRECTORY ${layer_dir})
      continue()
    endif()
    get_filename_component(layer ${layer_dir} NAME)
    file(GLOB modules LIST_DIRECTORIES true ${layer_dir}/*)
    foreach(module_dir ${modules})
      if(NOT IS_DIRECTORY ${module_dir})
        continue()
      endif()
      get_filename_component(module ${module_dir} NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${module_dir}/*.cpp)
      if(NOT sources)
        continue()
      endif()
      set(target ${layer}_${module}_tests)
      add_executable(${target} ${sources})
      set(lib ${layer}_${module})
      if(NOT TARGET ${lib})
        set(lib ${layer})
      endif()
      target_link_libraries(${target} PRIVATE ${lib} GTest::gtest GTest::gmock GTest::gtest_main)
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_compile_definitions(${target} PRIVATE
        TEST_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
        TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        RUNNER_PATH="$<TARGET_FILE:runner>")
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${TEST_ENVIRONMENT})
    endforeach()
  endforeach()
endfunction()

# bench/<Name>.cpp becomes the benchmark program bench_<Name>, linked against
# the engine; bench/Game<Name>.cpp also against the game.
function(add_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  set(all "")
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE engine benchmark::benchmark)
    if(name MATCHES "^Game")
      target_link_libraries(bench_${name} PRIVATE game)
    endif()
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_compile_definitions(bench_${name} PRIVATE BENCH_DATA_DIR="${CMAKE_SOURCE_DIR}/bench/data")
    # Baseline loops in a benchmark must make the real indirect calls the
    # engine makes, not calls the compiler guessed and inlined.
    target_compile_options(bench_${name} PRIVATE -fno-devirtualize-speculatively)
    list(APPEND all bench_${name})
  endforeach()
  add_custom_target(benchmarks DEPENDS ${all})
endfunction()

# fuzz/<Name>.cpp becomes the libFuzzer program fuzz_<Name>, linked against the
# runner's library (and with it the whole game).
function(add_fuzzers)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  set(all "")
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE app)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(fuzz_${name} PRIVATE FUZZ_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
    list(APPEND all fuzz_${name})
  endforeach()
  add_custom_target(fuzzers DEPENDS ${all})
endfunction()

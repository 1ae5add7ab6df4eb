# Helpers shared by every module folder.
#
#   vx_module(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>]
#             [SUBDIRS <folders...>])
#     One static library from the *.cpp files of the current folder and of the
#     listed sub-folders (a large module keeps its concerns apart that way), with
#     the folder's parent on the include path (headers are included as
#     "GLIB/GLIB_Exception.h" or "TENG/geometry/TENG_PathSet.h"). The *.cpp files
#     of tests/ become <name>_tests, a GoogleTest program registered with ctest.
#
#   vx_fuzz_target(<name> SOURCES <files...> DEPS <targets...> [CORPUS <dir>])
#     A fuzz entry point (LLVMFuzzerTestOneInput). Without libFuzzer it is linked
#     with a driver that replays every file of the corpus, and that replay runs
#     as a ctest test.
#
#   vx_benchmark(<name> SOURCES <files...> DEPS <targets...>)
#     A Google Benchmark program; built, never run by ctest.

# Build cost. Test programs dominate the build: their own code is compiled with
# light optimisation. Unity builds (VX_UNITY, batches of source files joined
# into one translation unit) parse the shared headers once per batch. They need
# file-local names to be unique within a batch: scripts/unity-skip.py sorts, at
# configure time, each target's files into batches of at most VX_UNITY_BATCH
# (test programs: VX_UNITY_TEST_BATCH) files in which no file's file-scope names
# meet another member's or a header another member includes. Built file by
# file, each test program precompiles GoogleTest and the standard headers once
# (VX_PCH); that header costs more than a whole batch saves with it, so unity
# builds include the same headers as text.
if(VX_UNITY)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-skip.py
                            ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/unity-groups.cmake
                            ${VX_UNITY_BATCH} ${VX_UNITY_TEST_BATCH}
                    RESULT_VARIABLE unity_skip_result)
  endif()
  if(Python3_Interpreter_FOUND AND unity_skip_result EQUAL 0)
    include(${CMAKE_BINARY_DIR}/unity-groups.cmake)
  else()
    message(WARNING "Unity builds need python3 to sort files into batches; compiling file by file")
    set(VX_UNITY OFF)
  endif()
endif()
# Puts each source file of a unity target into its batch; sources the sort did
# not see (generated, or added to the target later) share one more batch. Runs
# once the folder is read, so that it sees those later sources too.
function(vx_unity_groups target)
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    string(MAKE_C_IDENTIFIER "${rel}" id)
    if(DEFINED VX_UNITY_GROUP_${id})
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${VX_UNITY_GROUP_${id}})
    else()
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP other)
    endif()
  endforeach()
endfunction()

function(vx_build_speedups target kind)
  if(VX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A batch includes its files, so g++ takes their file-local test fixtures
    # for types of an included header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vx_unity_groups [[${target}]])")
  endif()
  if(kind STREQUAL "tests")
    # The test programs' own code is compiled for a quick build (-Og keeps it
    # debuggable); the libraries they test keep the build type's optimisation.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
  endif()
  if(kind STREQUAL "tests" AND (VX_PCH OR VX_UNITY))
    if(VX_PCH AND NOT VX_UNITY)
      target_precompile_headers(${target} PRIVATE ${VX_PCH_TEST_HEADERS})
    else()
      # The same headers come first as plain text, so that a test file compiles
      # the same way with and without the precompiled header.
      set(prelude ${PROJECT_BINARY_DIR}/vx_test_prelude.h)
      set(text "")
      foreach(header ${VX_PCH_TEST_HEADERS})
        string(APPEND text "#include ${header}\n")
      endforeach()
      file(CONFIGURE OUTPUT ${prelude} CONTENT "${text}")
      target_compile_options(${target} PRIVATE "SHELL:-include ${prelude}")
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # g++ 12 reports false out-of-bounds copies inside std::string once the
      # standard headers come first (fixed in g++ 13).
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
endfunction()

# Benchmark programs and fuzz entry points are one small translation unit each,
# half of whose time goes to the standard headers (and Google Benchmark's), so
# all programs of one kind share one precompiled header, made once by a stub
# program compiled with the same flags. libFuzzer's instrumented entry points are
# compiled with other flags and do without.
set(VX_PCH_BENCH_HEADERS <benchmark/benchmark.h> <string> <vector> <memory> <map> <functional>
    <random> <algorithm> <cmath> <cstring> <cstdint> <cstdlib> <atomic> <chrono> <sstream>
    <fstream>)
set(VX_PCH_FUZZ_HEADERS <cstdint> <cstdlib> <cstdio> <cstring> <cmath> <string> <vector>
    <memory> <map> <functional> <sstream>)
function(vx_shared_pch target kind)
  if(NOT VX_PCH OR VX_LIBFUZZER)
    return()
  endif()
  set(holder vx_pch_${kind})
  if(NOT TARGET ${holder})
    set(stub ${PROJECT_BINARY_DIR}/vx_pch_stub.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "int main() { return 0; }\n")
    endif()
    if(kind STREQUAL "fuzzentry")
      # Fuzz entry points compiled for the one replay program are position
      # independent objects, whose header must be built the same way.
      add_library(${holder} OBJECT ${stub})
    else()
      add_executable(${holder} ${stub})
    endif()
    if(kind STREQUAL "bench")
      target_precompile_headers(${holder} PRIVATE ${VX_PCH_BENCH_HEADERS})
      target_link_libraries(${holder} PRIVATE benchmark::benchmark)
    else()
      target_precompile_headers(${holder} PRIVATE ${VX_PCH_FUZZ_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # The same false out-of-bounds reports as with the test programs' header.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

function(vx_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(vx_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;SUBDIRS" ${ARGN})
  set(srcs "")
  set(hdrs "")
  foreach(dir . ${M_SUBDIRS})
    file(GLOB dsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    file(GLOB dhdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND srcs ${dsrcs})
    list(APPEND hdrs ${dhdrs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    vx_build_speedups(${name} lib)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()

  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs AND VX_BUILD_TESTS)
    add_executable(${name}_tests ${tsrcs})
    target_link_libraries(${name}_tests PRIVATE ${name} ${M_TEST_DEPS}
      $<TARGET_NAME_IF_EXISTS:vx_testsupport> GTest::gmock GTest::gtest_main)
    vx_build_speedups(${name}_tests tests)
    vx_add_gtests(${name}_tests SOURCES ${tsrcs}
      ENVIRONMENT "VX_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
endfunction()

# Registers the tests of a GoogleTest program with ctest: one ctest test per
# test case, or, when VX_TEST_SHARD_SIZE is set, shards of about that many
# test cases each run in one process (GoogleTest's own sharding). Shards suit
# the sanitizer build, whose programs take a second to start and to check for
# leaks at exit, which a run of two thousand processes would pay each time.
function(vx_add_gtests target)
  cmake_parse_arguments(G "" "" "SOURCES;ENVIRONMENT" ${ARGN})
  if(VX_TEST_SHARD_SIZE GREATER 0)
    set(count 0)
    foreach(src IN LISTS G_SOURCES)
      file(STRINGS ${src} cases REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH cases n)
      math(EXPR count "${count} + ${n}")
    endforeach()
    math(EXPR shards "(${count} + ${VX_TEST_SHARD_SIZE} - 1) / ${VX_TEST_SHARD_SIZE}")
    if(shards LESS 1)
      set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${target}.shard${i} COMMAND ${target} --gtest_brief=1
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${target}.shard${i} PROPERTIES ENVIRONMENT
        "${G_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
    endforeach()
  else()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${G_ENVIRONMENT}")
  endif()
endfunction()

function(vx_fuzz_target name)
  # OWN_PROGRAM: the target defines its program's plug-in, so it is always a
  # program of its own.
  cmake_parse_arguments(F "OWN_PROGRAM" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(VX_FUZZ_ONE_PROGRAM AND NOT VX_LIBFUZZER AND NOT F_OWN_PROGRAM)
    # The entry point is renamed after its target and joins the one replay
    # program (see vx_fuzz_one_program); sources from outside fuzz/, shared
    # by several targets, are compiled into that program once.
    set(own "")
    foreach(src IN LISTS F_SOURCES)
      get_filename_component(path ${src} ABSOLUTE)
      string(FIND ${path} "${PROJECT_SOURCE_DIR}/fuzz/" at)
      if(at EQUAL 0)
        list(APPEND own ${src})
      else()
        set_property(GLOBAL APPEND PROPERTY VX_FUZZ_SHARED_SOURCES ${path})
      endif()
    endforeach()
    add_library(${name} OBJECT ${own})
    target_link_libraries(${name} PUBLIC ${F_DEPS})
    string(MAKE_C_IDENTIFIER ${name} id)
    target_compile_definitions(${name} PRIVATE LLVMFuzzerTestOneInput=vx_fuzz_entry_${id})
    vx_shared_pch(${name} fuzzentry)
    set_property(GLOBAL APPEND PROPERTY VX_FUZZ_ENTRIES ${name})
    if(F_CORPUS AND VX_BUILD_TESTS)
      add_test(NAME ${name}.replay COMMAND vx_fuzz_replay_all ${name} ${F_CORPUS})
    endif()
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  vx_shared_pch(${name} fuzz)
  if(VX_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE vx_fuzz_replay)
    if(F_CORPUS AND VX_BUILD_TESTS)
      add_test(NAME ${name}.replay COMMAND ${name} ${F_CORPUS})
    endif()
  endif()
endfunction()

# With VX_FUZZ_ONE_PROGRAM, every fuzz entry point is linked into one replay
# program, vx_fuzz_replay_all, whose first argument names the entry to run.
# Each sanitized program carries the whole instrumented suite (about 120 MB),
# so one program in place of sixty keeps the build tree a few gigabytes
# smaller; the libFuzzer build keeps one program per entry.
function(vx_fuzz_one_program)
  get_property(entries GLOBAL PROPERTY VX_FUZZ_ENTRIES)
  if(NOT entries)
    return()
  endif()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/FuzzEntryTable.cpp)
  set(text "// Generated: the fuzz entry points of the replay program.\n#include <cstddef>\n#include <cstdint>\n\n")
  set(rows "")
  foreach(name IN LISTS entries)
    string(MAKE_C_IDENTIFIER ${name} id)
    string(APPEND text "extern \"C\" int vx_fuzz_entry_${id}(const uint8_t* data, size_t size);\n")
    string(APPEND rows "    {\"${name}\", vx_fuzz_entry_${id}},\n")
  endforeach()
  string(APPEND text "\nstruct VX_FuzzEntry {\n    const char* name;\n    int (*run)(const uint8_t*, size_t);\n};\n\n")
  string(APPEND text "extern const VX_FuzzEntry gVX_FuzzEntries[] = {\n${rows}    {nullptr, nullptr},\n};\n")
  file(CONFIGURE OUTPUT ${table} CONTENT "${text}" @ONLY)
  get_property(shared GLOBAL PROPERTY VX_FUZZ_SHARED_SOURCES)
  if(shared)
    list(REMOVE_DUPLICATES shared)
  endif()
  add_executable(vx_fuzz_replay_all ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp ${table} ${shared})
  target_include_directories(vx_fuzz_replay_all PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(vx_fuzz_replay_all PRIVATE VX_FUZZ_ONE_PROGRAM)
  target_link_libraries(vx_fuzz_replay_all PRIVATE ${entries})
endfunction()

function(vx_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  if(VX_BUILD_BENCH)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
    vx_shared_pch(${name} bench)
    if(VX_BENCH_DISCARD)
      # Linked to prove it still links, then removed: a build that never runs
      # the benchmarks need not keep thirty programs of the whole suite.
      add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -f $<TARGET_FILE:${name}>)
    endif()
  endif()
endfunction()

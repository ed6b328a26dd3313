# One library target per source folder or sub-folder: kalbro_<path> with "/" as "_" (src/fatigue/
# geometry is kalbro_fatigue_geometry), from every .cpp in it.
# kalbro_folder_library(<path> DEPENDS <lower paths...> [SYSTEM_LIBS <libs...>] [STRICT_FP]
#                       [TEST_DEPENDS <paths the tests also link...>])
# DEPENDS names exactly the folders whose headers the folder includes; the include-order test
# checks that each of them comes before it in KALBRO_FOLDERS.
set(KALBRO_LINKED_FOLDERS "" CACHE INTERNAL "")

# The tie rules, the epsilon tests and the printed digits of the numerics and the fatigue engine
# rely on strict IEEE evaluation: no fused multiply-add contraction, no fast-math. The math
# functions need not set errno (nothing reads it; their values are the same), so a square root
# is the instruction alone.
set(KALBRO_STRICT_FP_OPTIONS -ffp-contract=off -fno-fast-math -fno-math-errno)

function(kalbro_target_name path out)
  string(REPLACE "/" "_" name "${path}")
  set(${out} kalbro_${name} PARENT_SCOPE)
endfunction()

function(kalbro_folder_library path)
  cmake_parse_arguments(ARG "STRICT_FP" "" "DEPENDS;SYSTEM_LIBS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  kalbro_target_name(${path} target)
  if(NOT sources)
    message(FATAL_ERROR "src/${path} holds no source file")
  endif()
  if(KALBRO_SHARED_LIBS)
    add_library(${target} SHARED ${sources})
    # Every symbol a folder uses must come from itself or from a folder it declares.
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ARG_DEPENDS)
    kalbro_target_name(${dep} dep_target)
    target_link_libraries(${target} PUBLIC ${dep_target})
  endforeach()
  if(ARG_SYSTEM_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_SYSTEM_LIBS})
  endif()
  if(ARG_STRICT_FP)
    target_compile_options(${target} PRIVATE ${KALBRO_STRICT_FP_OPTIONS})
  endif()
  # Libraries of later folders that the folder's tests need to set up a model (TEST_DEPENDS).
  set(links "")
  foreach(dep IN LISTS ARG_TEST_DEPENDS)
    kalbro_target_name(${dep} dep_target)
    list(APPEND links ${dep_target})
  endforeach()
  set(KALBRO_TEST_LINKS_${target} "${links}" CACHE INTERNAL "")
  set(KALBRO_LINKED_FOLDERS ${KALBRO_LINKED_FOLDERS} ${target} CACHE INTERNAL "")
endfunction()

# An INTERFACE target that links the sub-folders of a folder that exist (kalbro_fatigue,
# kalbro_application), so that the program, the tools and the benchmarks link one name.
# EXCLUDE names sub-folders the group leaves out (their users link them by name).
function(kalbro_folder_group name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  add_library(kalbro_${name} INTERFACE)
  foreach(path IN LISTS KALBRO_FOLDERS)
    if(path MATCHES "^${name}/" AND NOT path IN_LIST ARG_EXCLUDE)
      kalbro_target_name(${path} target)
      if(TARGET ${target})
        target_link_libraries(kalbro_${name} INTERFACE ${target})
      endif()
    endif()
  endforeach()
endfunction()

# The helpers of one test folder (its .cpp files not ending in _test.cpp) as one library,
# compiled once: kalbro_test_<path>. Returns the target name, or nothing when there are none.
function(kalbro_test_helpers path deps out)
  set(dir ${PROJECT_SOURCE_DIR}/tests/${path})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(tests)
    list(REMOVE_ITEM helpers ${tests})
  endif()
  set(${out} "" PARENT_SCOPE)
  if(NOT helpers)
    return()
  endif()
  string(REPLACE "/" "_" name "${path}")
  set(target kalbro_test_${name})
  add_library(${target} STATIC ${helpers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC KALBRO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${target} PUBLIC ${deps} GTest::gtest GTest::gmock)
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# One test program per test source: tests/<path>/<name>_test.cpp -> <path with _>_<name>_test,
# linked with the folder's library, its helper library and, when the source includes a header of
# tests/common, the common helpers. Only the whole-program tests (those that run the program)
# wait for the kalbro target.
function(kalbro_folder_tests path)
  set(dir ${PROJECT_SOURCE_DIR}/tests/${path})
  kalbro_target_name(${path} folder_target)
  if(NOT TARGET ${folder_target})
    return()
  endif()
  # The folder uses the common helpers when any of its sources or headers includes one.
  set(helper_deps ${folder_target})
  set(common "")
  file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(source IN LISTS folder_sources)
    file(STRINGS ${source} uses_common REGEX "#include \"common/")
    if(uses_common)
      set(common kalbro_test_common)
      list(APPEND helper_deps kalbro_test_common)
      break()
    endif()
  endforeach()
  kalbro_test_helpers(${path} "${helper_deps}" helpers)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  string(REPLACE "/" "_" prefix "${path}")
  foreach(test IN LISTS tests)
    get_filename_component(name ${test} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${test})
    target_link_libraries(${target} PRIVATE ${helpers} ${common} ${folder_target} ${KALBRO_TEST_LINKS_${folder_target}} GTest::gtest GTest::gtest_main
                                            GTest::gmock)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${target} PRIVATE KALBRO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                                 KALBRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    file(STRINGS ${test} runs_program REGEX "KALBRO_PROGRAM|common/program_run\\.h")
    if(runs_program AND TARGET kalbro)
      target_compile_definitions(${target} PRIVATE KALBRO_PROGRAM="$<TARGET_FILE:kalbro>")
      add_dependencies(${target} kalbro)
    endif()
    file(STRINGS ${test} uses_program_run REGEX "#include \"common/program_run\\.h\"")
    if(uses_program_run)
      target_link_libraries(${target} PRIVATE kalbro_test_program_run)
    endif()
    file(STRINGS ${test} uses_hydrodynamic REGEX "#include \"common/(body_results_writer|results_file_menu)\\.h\"")
    if(uses_hydrodynamic)
      target_link_libraries(${target} PRIVATE kalbro_test_hydrodynamic)
    endif()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         DISCOVERY_MODE PRE_TEST)
  endforeach()
endfunction()

# The editor pages of every module under sequences of user actions (tests/kit/walk/page_fuzz.hpp), on
# the configurations and page types of the module's tests, linked as its test binary is.
find_package(GTest REQUIRED GLOBAL)
file(GLOB page_fuzz_sim_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sim/*.cpp)
add_library(page_fuzz_sim STATIC ${page_fuzz_sim_sources})
target_include_directories(page_fuzz_sim PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
find_package(Boost 1.74 REQUIRED GLOBAL)
target_link_libraries(page_fuzz_sim PUBLIC Boost::boost Threads::Threads)

# One module's target page_<name>, from tests/fuzz/pages/<name>.cpp:
#   ordik_add_page_fuzzer(name KITS kits [TESTS folder] [CODE libraries] [FIXTURES sources of the
#                         folder] [RESOURCES folders] [MODULE_PART part] [NO_FILE_SEARCH] [NO_PAGE_SEARCH])
# TESTS is the module's test folder (tests/<name>), CODE its code (<name>_code); RESOURCES are
# embedded as the module's own, MODULE_PART names the part of devices/<name>/res where its tests
# embed it as one. NO_FILE_SEARCH leaves the module's file out of the search on the pages' other
# turn, NO_PAGE_SEARCH its pages out of the search on their turn (seeds and kept inputs still run),
# where what the search finds is not mended yet.
function(ordik_add_page_fuzzer name)
  cmake_parse_arguments(ARG "NO_FILE_SEARCH;NO_PAGE_SEARCH" "TESTS;MODULE_PART" "KITS;CODE;FIXTURES;RESOURCES;INCLUDES" ${ARGN})
  if(NOT ARG_TESTS)
    set(ARG_TESTS ${name})
  endif()
  if(NOT ARG_CODE)
    set(ARG_CODE ${name}_code)
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/tests/${ARG_TESTS})
  set(sources ${CMAKE_CURRENT_LIST_DIR}/pages/${name}.cpp ${dir}/bindings.cpp
              ${CMAKE_SOURCE_DIR}/tests/dom/leak_suppressions.cpp)
  foreach(f IN LISTS ARG_FIXTURES)
    list(APPEND sources ${dir}/${f})
  endforeach()
  ordik_add_fuzzer(page_${name} SOURCES ${sources} NO_TEST
                   LIBRARIES ${ARG_CODE} page_fuzz_sim GTest::gtest GTest::gmock ${FREEIMAGE_LIBRARY})
  if(TARGET fuzz_page_${name})
    # The seeds and kept inputs, then, on the module's turn, a search of ORDIK_PAGE_FUZZ_SECONDS;
    # the first input builds the window, which on a loaded machine may take a minute. On the other
    # turn the configuration's file with numbers written otherwise (no window) is searched for
    # ORDIK_FILE_FUZZ_TURN_SECONDS instead.
    set(seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/page_${name} ${CMAKE_CURRENT_LIST_DIR}/corpus/pages)
    get_property(turn GLOBAL PROPERTY ordik_page_fuzz_count)
    if(NOT turn)
      set(turn 0)
    endif()
    math(EXPR next "${turn} + 1")
    set_property(GLOBAL PROPERTY ordik_page_fuzz_count ${next})
    math(EXPR turn "${turn} % ${ORDIK_PAGE_FUZZ_TURNS}")
    set(file_seconds ${ORDIK_FILE_FUZZ_TURN_SECONDS})
    if(ARG_NO_FILE_SEARCH)
      set(file_seconds 0)
    endif()
    set(page_seconds ${ORDIK_PAGE_FUZZ_SECONDS})
    if(ARG_NO_PAGE_SEARCH)
      set(page_seconds 0)
    endif()
    add_test(NAME fuzz_page_${name}
             COMMAND ${CMAKE_COMMAND} -DMODE=search -DFUZZER=$<TARGET_FILE:fuzz_page_${name}>
                     -DWORK=${CMAKE_BINARY_DIR}/fuzz/corpus_page_${name} -DSECONDS=${page_seconds}
                     -DUNIT_SECONDS=120 "-DSEEDS=${seeds}" -DTEST_NAME=fuzz_page_${name} -DTURN=${turn}
                     -DTURNS=${ORDIK_PAGE_FUZZ_TURNS} -DRUN_SEED=${ordik_page_fuzz_run_seed}
                     -DFILE_WORK=${CMAKE_BINARY_DIR}/fuzz/corpus_file_turn_${name} -DFILE_SECONDS=${file_seconds}
                     -P ${CMAKE_SOURCE_DIR}/cmake/page_fuzz_run.cmake)
    # The longest tests of the stage start first, so that none of them ends it late.
    set_tests_properties(fuzz_page_${name} PROPERTIES LABELS fuzz TIMEOUT 900 COST 1000)
    # With ORDIK_FILE_FUZZ on, a longer search of every module's file, whatever the turn.
    if(ORDIK_FILE_FUZZ)
      add_test(NAME fuzz_file_${name}
               COMMAND ${CMAKE_COMMAND} -DMODE=files -DFUZZER=$<TARGET_FILE:fuzz_page_${name}>
                       -DWORK=${CMAKE_BINARY_DIR}/fuzz/corpus_file_${name} -DSECONDS=${ORDIK_FILE_FUZZ_SECONDS}
                       -DUNIT_SECONDS=120 -DTEST_NAME=fuzz_file_${name} -DTURN=0 -DTURNS=1
                       -DRUN_SEED=${ordik_page_fuzz_run_seed} -P ${CMAKE_SOURCE_DIR}/cmake/page_fuzz_run.cmake)
      set_tests_properties(fuzz_file_${name} PROPERTIES LABELS fuzz TIMEOUT 600 COST 100)
    endif()
  endif()
  target_compile_definitions(fuzz_page_${name} PRIVATE ORDIK_PAGE_FUZZ_TARGET ORDIK_TEST_DATA="${dir}/data")
  # The fixtures take the module's names as its tests do, and so are compiled on their own.
  set_target_properties(fuzz_page_${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(fuzz_page_${name} BEFORE PRIVATE ${ARG_INCLUDES} ${dir})
  target_include_directories(fuzz_page_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/win)
  ordik_embed_kit_resources(fuzz_page_${name} "${ARG_KITS}")
  if(ARG_MODULE_PART)
    ordik_embed_resources(fuzz_page_${name} DIR ${CMAKE_SOURCE_DIR}/devices/${name}/res PART ${ARG_MODULE_PART})
  endif()
  foreach(r IN LISTS ARG_RESOURCES)
    ordik_embed_resources(fuzz_page_${name} DIR ${CMAKE_SOURCE_DIR}/${r})
  endforeach()
  ordik_embed_resources(fuzz_page_${name} DIR ${CMAKE_SOURCE_DIR}/tests/res PART tests)
endfunction()

# How long a page fuzzer searches under CTest, after its seeds, and in how many turns the modules
# take it: a run's seed picks the turn, whose modules search while the others run their seeds and
# kept inputs only. With the 25 modules in two turns the searching ones run side by side (the fuzz
# test preset runs 13 at once), so the fuzz stage of CI grows by about the search's time.
set(ORDIK_PAGE_FUZZ_SECONDS 90 CACHE STRING "How long each page fuzzer searches under CTest on its turn")
set(ORDIK_PAGE_FUZZ_TURNS 2 CACHE STRING "In how many turns the page fuzzers' modules search")
# On the pages' other turn a module's file is searched instead, a short search from the file's seeds
# (every number of the file written once, in a few dozen inputs; past this time those left do
# nothing): the file mode builds no window, and the stage grows by about this time. Each run prints a
# line of its own: the inputs it ran, in how many seconds, their rate, and what validation refused.
set(ORDIK_FILE_FUZZ_TURN_SECONDS 20 CACHE STRING "How long a module's file is searched under CTest on the pages' other turn")
option(ORDIK_FILE_FUZZ "Search every module's configuration file with numbers written otherwise" OFF)
set(ORDIK_FILE_FUZZ_SECONDS 90 CACHE STRING "How long each module's file fuzzer searches under CTest with ORDIK_FILE_FUZZ")
# The run's seed, from the clock when the build is configured (as CI configures each run) and the
# same for every module; ORDIK_FUZZ_SEED in the environment of ctest takes its place.
string(TIMESTAMP ordik_page_fuzz_now "%s" UTC)
math(EXPR ordik_page_fuzz_run_seed "${ordik_page_fuzz_now} % 2147483647 + 1")

# A kept input of a module's page fuzzer, run with its actions printed: each of the texts (a tab, a
# control by name) must be among them, so that it still reaches what it was kept for.
#   ordik_page_fuzz_kept(module input REACHES texts...)
function(ordik_page_fuzz_kept name input)
  cmake_parse_arguments(ARG "" "" "REACHES" ${ARGN})
  if(NOT TARGET fuzz_page_${name})
    return()
  endif()
  add_test(NAME fuzz_page_${name}_reaches_${input}
           COMMAND ${CMAKE_COMMAND} -DMODE=reach -DFUZZER=$<TARGET_FILE:fuzz_page_${name}>
                   -DINPUT=${CMAKE_CURRENT_LIST_DIR}/corpus/page_${name}/${input} "-DREACHES=${ARG_REACHES}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/page_fuzz_run.cmake)
  set_tests_properties(fuzz_page_${name}_reaches_${input} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# The reach check itself: an input the fuzzer now fails on reaches nothing, whatever its actions
# print.
add_test(NAME fuzz_page_reach_fails_on_a_failing_input
         COMMAND ${CMAKE_COMMAND} -DMODE=reach -DFUZZER=/bin/sh -DINPUT=${CMAKE_CURRENT_LIST_DIR}/fails_after_reaching.sh
                 "-DREACHES=showing the tab on «general»" -P ${CMAKE_SOURCE_DIR}/cmake/page_fuzz_run.cmake)
set_tests_properties(fuzz_page_reach_fails_on_a_failing_input PROPERTIES LABELS fuzz
                     # CMake wraps the message where the path's length puts it.
                     PASS_REGULAR_EXPRESSION "fails[ \n]+\\(the[ \n]+fuzzer[ \n]+ended[ \n]+with")

set(kits46 "editors;widgets;family46")
set(kits53 "editors;widgets;family53")
set(kits77 "editors;widgets;family77")
ordik_add_page_fuzzer(korda46t KITS ${kits46} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda46vt KITS ${kits46} FIXTURES rich_config.cpp RESOURCES devices/korda46vt/res)
ordik_add_page_fuzzer(korda46lt KITS ${kits46} FIXTURES rich_config.cpp RESOURCES devices/korda46lt/res)
ordik_add_page_fuzzer(korda_mt_t KITS ${kits46} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda_mt_lt KITS ${kits46} FIXTURES rich_config.cpp RESOURCES devices/korda_mt_lt/res)
ordik_add_page_fuzzer(korda77lm KITS "editors;widgets;family46;family77" FIXTURES rich_config.cpp
                      RESOURCES devices/korda77lm/res)
ordik_add_page_fuzzer(korda42ntm KITS "editors;family42" FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda42t KITS "editors;family42" FIXTURES rich_config.cpp RESOURCES devices/korda42t/res)
ordik_add_page_fuzzer(korda42tt KITS "editors;family42" FIXTURES rich_config.cpp RESOURCES devices/korda42tt/res)
foreach(m korda42vt korda42vtm)
  ordik_add_page_fuzzer(${m} TESTS korda42vt CODE korda42vt_code korda42vtm_code KITS "editors;family42;family77"
                        RESOURCES devices/family42/vt_res INCLUDES ${CMAKE_SOURCE_DIR}/devices/korda42vtm)
endforeach()
ordik_add_page_fuzzer(korda53_2l KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53_2ln KITS ${kits53}
                      FIXTURES rich_config.cpp rich_settings.cpp report_config.cpp whole_config.cpp)
ordik_add_page_fuzzer(korda53_2tt KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53_2lt TESTS korda53_2lt KITS ${kits53} FIXTURES ../korda53lt2/rich_config.cpp
                      INCLUDES ${CMAKE_SOURCE_DIR}/tests/korda53_2lt ${CMAKE_SOURCE_DIR}/tests/korda53lt2)
ordik_add_page_fuzzer(korda53l KITS ${kits53})
ordik_add_page_fuzzer(korda53l2 KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53lt KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53lt2 KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53tt KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda53tt2 KITS ${kits53} FIXTURES rich_config.cpp)
ordik_add_page_fuzzer(korda77 KITS "editors;family77" FIXTURES rich_config.cpp MODULE_PART korda77)
ordik_add_page_fuzzer(korda77l KITS ${kits77} FIXTURES rich_config.cpp RESOURCES devices/korda77l/res)
ordik_add_page_fuzzer(korda77nf KITS ${kits77} FIXTURES rich_config.cpp RESOURCES devices/korda77nf/res)
ordik_add_page_fuzzer(zvm KITS ${kits77} FIXTURES rich_config.cpp RESOURCES devices/zvm/res)

# The kept inputs, each with what it must still reach.
ordik_page_fuzz_kept(korda46t bar_narrowed_past_its_width
                     REACHES "showing the tab on «msch»" "a click on the drawing" "at widget name=plan"
                             "the key 37 with 3")
ordik_page_fuzz_kept(korda46t trend_named_from_a_longer_channel
                     REACHES "showing the tab on «trends»" "a click on «trends» at button" "the last commit on «trends»")
ordik_page_fuzz_kept(korda53_2ln long_number_pasted_into_x
                     REACHES "showing the tab on «msch»" "at widget name=pos_x" "a paste of \"12345678901\"")
ordik_page_fuzz_kept(korda_mt_t regs_looked_at_keeps_the_analog_output_channel
                     REACHES "showing the tab on «regs»" "at widget name=hand_prec" "the last commit on «regs»")
ordik_page_fuzz_kept(zvm count_pasted_past_every_number
                     REACHES "showing the tab on «extern_chans»" "at input name=count" "a paste of \"12345678901\""
                             "the last commit on «extern_chans»")
ordik_page_fuzz_kept(korda53lt sync_period_off_its_step
                     REACHES "showing the tab on «general»" "at input name=net_sync" "the key 6 on «general»"
                             "the last commit on «general»")
ordik_page_fuzz_kept(korda42ntm unit_pasted_after_blanks
                     REACHES "showing the tab on «general»" "a paste of \"  \"" "a paste of \"12345678901\""
                             "the last commit on «general»")

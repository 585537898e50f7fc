# A page fuzzer under CTest (cmake -P), in one of two modes:
#   -DMODE=search -DFUZZER=<program> -DWORK=<folder> -DSECONDS=<n> -DUNIT_SECONDS=<n> -DSEEDS=<folders>
#                 -DTURN=<n> -DTURNS=<n> -DRUN_SEED=<n> [-DFILE_WORK=<folder> -DFILE_SECONDS=<n>]
#     runs the seeds and kept inputs, then, when the seed's turn (the seed modulo TURNS) is the
#     module's TURN, searches new inputs for SECONDS; on another turn, with FILE_SECONDS, it
#     searches the configuration's file with numbers written otherwise (ORDIK_PAGE_FUZZ_FILES) for
#     FILE_SECONDS in FILE_WORK instead. The seed is ORDIK_FUZZ_SEED, or else the run's RUN_SEED,
#     printed so the run can be repeated. A failing input is shrunk, and the actions of the shrunk
#     one are printed.
#   -DMODE=files -DFUZZER=<program> -DWORK=<folder> -DSECONDS=<n> -DUNIT_SECONDS=<n> -DRUN_SEED=<n>
#     searches the configuration's file with numbers written otherwise for SECONDS, whatever the turn.
#   -DMODE=reach -DFUZZER=<program> -DINPUT=<file> -DREACHES=<texts>
#     runs a kept input with its actions printed: each of REACHES (a tab, a control by name) must be
#     among them, so that the input still reaches what it was kept for.
cmake_minimum_required(VERSION 3.25)

function(print_actions input)
  set(ENV{ORDIK_PAGE_FUZZ_TRACE} 1)
  execute_process(COMMAND ${FUZZER} ${input} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  unset(ENV{ORDIK_PAGE_FUZZ_TRACE})
  set(actions "${out}" PARENT_SCOPE)
  set(actions_rc "${rc}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "reach")
  print_actions(${INPUT})
  # An input that now fails reaches nothing it was kept for.
  if(NOT actions_rc EQUAL 0)
    message(FATAL_ERROR "${INPUT} fails (the fuzzer ended with ${actions_rc}); its actions:\n${actions}")
  endif()
  foreach(what IN LISTS REACHES)
    string(FIND "${actions}" "${what}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${INPUT} no longer reaches «${what}»; its actions:\n${actions}")
    endif()
  endforeach()
  return()
endif()

if(DEFINED ENV{ORDIK_FUZZ_SEED})
  set(seed $ENV{ORDIK_FUZZ_SEED})
else()
  set(seed ${RUN_SEED})
endif()
if(NOT DEFINED FILE_SECONDS)
  set(FILE_SECONDS 0)
endif()
math(EXPR turn "${seed} % ${TURNS}")
# The seed that gives this module the other mode's turn.
math(EXPR other "${seed} + (${TURN} - ${turn} + ${TURNS}) % ${TURNS}")
if(MODE STREQUAL "files")
  message(STATUS "libFuzzer seed ${seed}: a search of ${SECONDS} s of the configuration's file with numbers written "
                 "otherwise; ORDIK_FUZZ_SEED=${seed} ctest -R ${TEST_NAME} repeats it")
elseif(turn EQUAL TURN AND SECONDS GREATER 0)
  set(search -max_total_time=${SECONDS})
  if(FILE_SECONDS GREATER 0)
    set(file_told "; its file is searched on the other turn (ORDIK_FUZZ_SEED=${other} ctest -R ${TEST_NAME} skips it)")
  else()
    set(file_told "")
  endif()
  message(STATUS "libFuzzer seed ${seed}, the turn of this module: its seeds and kept inputs, then a search of ${SECONDS} s${file_told}; "
                 "ORDIK_FUZZ_SEED=${seed} ctest -R ${TEST_NAME} repeats it")
else()
  # Seeds and kept inputs only.
  set(search -runs=0)
  if(FILE_SECONDS GREATER 0)
    string(CONCAT file_told ", then a search of ${FILE_SECONDS} s of the configuration's file with numbers written "
                  "otherwise (ORDIK_FUZZ_SEED=${seed} ctest -R ${TEST_NAME} repeats it)")
  else()
    set(file_told "")
  endif()
  message(STATUS "libFuzzer seed ${seed}: the seeds and kept inputs only${file_told}; the search of the pages is other modules' turn: "
                 "ORDIK_FUZZ_SEED=${other} ctest -R ${TEST_NAME} searches this one")
endif()
set(corpora)
foreach(dir IN LISTS SEEDS)
  if(EXISTS ${dir})
    list(APPEND corpora ${dir})
  endif()
endforeach()

# One run of the fuzzer with the flags given, in a folder of its own (the inputs it finds come first,
# then the seeds), a failing input shrunk and its actions printed. FILES names the file mode.
function(run_fuzzer work files seeds)
  set(lengths)
  if(files)
    set(ENV{ORDIK_PAGE_FUZZ_FILES} 1)
    # An input of the file mode is up to 256 numbers of three bytes each (file_numbers_at_most),
    # at full length at once. Its seeds, written by the fuzzer, write every number of the file once.
    set(lengths -max_len=768 -len_control=0)
    file(REMOVE_RECURSE ${work}/seeds)
    set(ENV{ORDIK_PAGE_FUZZ_FILE_SEEDS} ${work}/seeds)
    execute_process(COMMAND ${FUZZER} RESULT_VARIABLE rc)
    unset(ENV{ORDIK_PAGE_FUZZ_FILE_SEEDS})
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the seeds of the file are not written (the fuzzer ended with ${rc})")
    endif()
    set(seeds ${work}/seeds)
    # The seeds run whatever the time libFuzzer is given: past it, an input does nothing. The time
    # is told a little longer than libFuzzer's own, so that the search itself ends by libFuzzer's.
    string(REGEX MATCH "-max_total_time=([0-9]+)" given "${ARGN}")
    string(TIMESTAMP now "%s" UTC)
    math(EXPR until "${now} + ${CMAKE_MATCH_1} + 3")
    set(ENV{ORDIK_PAGE_FUZZ_FILES_UNTIL} ${until})
  endif()
  file(MAKE_DIRECTORY ${work}/found)
  file(GLOB old ${work}/crash-* ${work}/timeout-* ${work}/oom-* ${work}/leak-* ${work}/shrunk)
  if(old)
    file(REMOVE ${old})
  endif()
  # The search keeps no stack of each allocation (a tenth of its time): a fault is still found, and
  # the failing input's run that prints its actions reports it with the stacks.
  set(asan_options "$ENV{ASAN_OPTIONS}")
  if(asan_options)
    set(ENV{ASAN_OPTIONS} "${asan_options}:malloc_context_size=0")
  else()
    set(ENV{ASAN_OPTIONS} "malloc_context_size=0")
  endif()
  string(TIMESTAMP began "%s" UTC)
  execute_process(
    # No leak search after each input (a fifth of the time): the window lives on from input to input.
    COMMAND ${FUZZER} -seed=${seed} ${ARGN} ${lengths} -timeout=${UNIT_SECONDS} -rss_limit_mb=2048 -detect_leaks=0
            -print_final_stats=1 -artifact_prefix=${work}/ ${work}/found ${seeds}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(ENV{ASAN_OPTIONS} "${asan_options}")
  unset(ENV{ORDIK_PAGE_FUZZ_FILES_UNTIL})
  string(TIMESTAMP ended "%s" UTC)
  # What the run did, in a line of its own: its time, the inputs it ran and their rate, and what
  # validation let it judge.
  math(EXPR took "${ended} - ${began}")
  string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" ran "${out}")
  set(ran "${CMAKE_MATCH_1}")
  string(REGEX MATCH "page fuzz: [^\n]* judged;[^\n]*" judged "${out}")
  if(files)
    set(what "the search of the file")
  elseif(ARGN MATCHES "-runs=0")
    set(what "the seeds and kept inputs")
  else()
    set(what "the seeds, kept inputs and the search of the pages")
  endif()
  if(ran AND took GREATER 0)
    math(EXPR tenths "${ran} * 10 / ${took}")
    math(EXPR whole "${tenths} / 10")
    math(EXPR tenth "${tenths} % 10")
    message(STATUS "${what}: ${ran} inputs in ${took} s, ${whole}.${tenth} a second; ${judged}")
  else()
    message(STATUS "${what}: ${ran} inputs in ${took} s; ${judged}")
  endif()
  if(rc EQUAL 0)
    unset(ENV{ORDIK_PAGE_FUZZ_FILES})
    return()
  endif()
  # The fuzzer's own report of the failure.
  message("${out}")
  file(GLOB failing ${work}/crash-* ${work}/timeout-* ${work}/oom-* ${work}/leak-*)
  if(NOT failing)
    message(FATAL_ERROR "the fuzzer ended with ${rc} and kept no input")
  endif()
  list(GET failing 0 input)
  execute_process(COMMAND ${FUZZER} -minimize_crash=1 -max_total_time=120 -timeout=${UNIT_SECONDS}
                          -exact_artifact_path=${work}/shrunk ${input} OUTPUT_QUIET ERROR_QUIET)
  if(EXISTS ${work}/shrunk)
    set(input ${work}/shrunk)
  endif()
  print_actions(${input})
  if(files)
    message(FATAL_ERROR "a failing file (seed ${seed}), kept as ${input} "
                        "(ORDIK_PAGE_FUZZ_FILES=1 ORDIK_PAGE_FUZZ_TRACE=1 ${FUZZER} ${input} repeats it):\n${actions}")
  endif()
  message(FATAL_ERROR "a failing input (seed ${seed}), kept as ${input}; its actions:\n${actions}")
endfunction()

if(MODE STREQUAL "files")
  run_fuzzer(${WORK} TRUE "" -max_total_time=${SECONDS})
  return()
endif()
run_fuzzer(${WORK} FALSE "${corpora}" ${search})
if(NOT turn EQUAL TURN AND FILE_SECONDS GREATER 0)
  run_fuzzer(${FILE_WORK} TRUE "" -max_total_time=${FILE_SECONDS})
endif()

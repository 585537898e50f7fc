# A page fuzzer under CTest (cmake -P), in one of two modes:
#   -DMODE=search -DFUZZER=<program> -DWORK=<folder> -DSECONDS=<n> -DUNIT_SECONDS=<n> -DSEEDS=<folders>
#                 -DTURN=<n> -DTURNS=<n> -DRUN_SEED=<n>
#     runs the seeds and kept inputs, then, when the seed's turn (the seed modulo TURNS) is the
#     module's TURN, searches new inputs for SECONDS. The seed is ORDIK_FUZZ_SEED, or else the
#     run's RUN_SEED, printed so the run can be repeated. A failing input is shrunk, and the actions
#     of the shrunk one are printed.
#   -DMODE=reach -DFUZZER=<program> -DINPUT=<file> -DREACHES=<texts>
#     runs a kept input with its actions printed: each of REACHES (a tab, a control by name) must be
#     among them, so that the input still reaches what it was kept for.
cmake_minimum_required(VERSION 3.25)

function(print_actions input)
  set(ENV{ORDIK_PAGE_FUZZ_TRACE} 1)
  execute_process(COMMAND ${FUZZER} ${input} OUTPUT_VARIABLE out ERROR_VARIABLE out)
  unset(ENV{ORDIK_PAGE_FUZZ_TRACE})
  set(actions "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "reach")
  print_actions(${INPUT})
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
math(EXPR turn "${seed} % ${TURNS}")
if(turn EQUAL TURN)
  set(search -max_total_time=${SECONDS})
  message(STATUS "libFuzzer seed ${seed}, the turn of this module: its seeds and kept inputs, then a search of ${SECONDS} s; "
                 "ORDIK_FUZZ_SEED=${seed} ctest -R ${TEST_NAME} repeats it")
else()
  # Seeds and kept inputs only.
  set(search -runs=0)
  math(EXPR mine "${seed} + (${TURN} - ${turn} + ${TURNS}) % ${TURNS}")
  message(STATUS "libFuzzer seed ${seed}: the seeds and kept inputs only, the search is other modules' turn; "
                 "ORDIK_FUZZ_SEED=${mine} ctest -R ${TEST_NAME} searches this one")
endif()
file(MAKE_DIRECTORY ${WORK}/found)
file(GLOB old ${WORK}/crash-* ${WORK}/timeout-* ${WORK}/oom-* ${WORK}/leak-*)
if(old)
  file(REMOVE ${old})
endif()
set(corpora)
foreach(dir IN LISTS SEEDS)
  if(EXISTS ${dir})
    list(APPEND corpora ${dir})
  endif()
endforeach()
# The search keeps no stack of each allocation (a tenth of its time): a fault is still found, and
# the failing input's run that prints its actions reports it with the stacks.
set(asan_options "$ENV{ASAN_OPTIONS}")
if(asan_options)
  set(ENV{ASAN_OPTIONS} "${asan_options}:malloc_context_size=0")
else()
  set(ENV{ASAN_OPTIONS} "malloc_context_size=0")
endif()
execute_process(
  # No leak search after each input (a fifth of the time): the window lives on from input to input.
  COMMAND ${FUZZER} -seed=${seed} ${search} -timeout=${UNIT_SECONDS} -rss_limit_mb=2048 -detect_leaks=0
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/found ${corpora}
  RESULT_VARIABLE rc)
set(ENV{ASAN_OPTIONS} "${asan_options}")
if(rc EQUAL 0)
  return()
endif()
file(GLOB failing ${WORK}/crash-* ${WORK}/timeout-* ${WORK}/oom-* ${WORK}/leak-*)
if(NOT failing)
  message(FATAL_ERROR "the fuzzer ended with ${rc} and kept no input")
endif()
list(GET failing 0 input)
execute_process(COMMAND ${FUZZER} -minimize_crash=1 -max_total_time=120 -timeout=${UNIT_SECONDS}
                        -exact_artifact_path=${WORK}/shrunk ${input} OUTPUT_QUIET ERROR_QUIET)
if(EXISTS ${WORK}/shrunk)
  set(input ${WORK}/shrunk)
endif()
print_actions(${input})
message(FATAL_ERROR "a failing input (seed ${seed}), kept as ${input}; its actions:\n${actions}")

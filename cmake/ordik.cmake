# Build helpers shared by every deliverable: embedded resources, version blocks, device modules.

set(ORDIK_COMPANY "Miralen")
set(ORDIK_PRODUCT "ordik")
set(ORDIK_COPYRIGHT "(C) Miralen")

# Embeds every file below DIR (default: the target's res/ folder) into TARGET.
# A file directly in DIR is resource <stem> of type <EXT> (html and htm give HTML);
# a file in DIR/<folder>/ is resource <stem> of type <FOLDER>. Names and types are
# looked up without regard to case by module handle.
# FILES adds files from elsewhere (pictures of a system icon theme): "TYPE NAME PATH" each.
# PART names one more table of the same target (a kit's resources beside the module's own).
function(ordik_embed_resources target)
  cmake_parse_arguments(ARG "" "DIR;PART" "FILES" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/res)
  endif()
  get_filename_component(dir "${ARG_DIR}" ABSOLUTE)
  file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${dir}/*")
  list(SORT files)
  set(extra_types "")
  set(extra_names "")
  foreach(entry IN LISTS ARG_FILES)
    string(REPLACE " " ";" parts "${entry}")
    list(GET parts 0 type)
    list(GET parts 1 name)
    list(GET parts 2 f)
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "resource ${name} of ${target}: ${f} is missing (scripts/deps.sh installs it)")
    endif()
    list(APPEND files "${f}")
    string(TOUPPER "${type}" type)
    string(TOUPPER "${name}" name)
    set(extra_${f}_type "${type}")
    set(extra_${f}_name "${name}")
  endforeach()
  # A part's table (a kit's resources, or shared test texts) answers after the target's own.
  set(table "${target}")
  set(owner "")
  if(ARG_PART)
    set(table "${target}_${ARG_PART}")
    set(owner ", platform::sys::table_owner::kit")
  endif()
  string(MAKE_C_IDENTIFIER "${table}" id)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${table}_resources.cpp")
  set(asm "")
  set(decl "")
  set(rows "")
  set(n 0)
  foreach(f IN LISTS files)
    if(DEFINED extra_${f}_type)
      set(type "${extra_${f}_type}")
      set(name "${extra_${f}_name}")
    else()
      file(RELATIVE_PATH rel "${dir}" "${f}")
      get_filename_component(stem "${f}" NAME_WLE)
      get_filename_component(sub "${rel}" DIRECTORY)
      if(sub)
        string(REPLACE "/" "_" type "${sub}")
      else()
        get_filename_component(ext "${f}" LAST_EXT)
        string(SUBSTRING "${ext}" 1 -1 type)
        string(TOLOWER "${type}" lower)
        if(lower STREQUAL "htm" OR lower STREQUAL "html")
          set(type "HTML")
        endif()
      endif()
      string(TOUPPER "${type}" type)
      string(TOUPPER "${stem}" name)
    endif()
    set(sym "ordik_res_${id}_${n}")
    string(APPEND asm "asm(\".section .rodata\\n.balign 16\\n${sym}_begin:\\n.incbin \\\"${f}\\\"\\n${sym}_end:\\n.byte 0\\n.previous\\n\");\n")
    string(APPEND decl "extern \"C\" const unsigned char ${sym}_begin[];\nextern \"C\" const unsigned char ${sym}_end[];\n")
    string(APPEND rows "    {\"${type}\", \"${name}\", ${sym}_begin, ${sym}_end},\n")
    math(EXPR n "${n} + 1")
  endforeach()
  if(n EQUAL 0)
    set(rows "    {nullptr, nullptr, nullptr, nullptr},\n")
  endif()
  set(content "// Generated: resources of ${table}.\n#include \"platform/sys/resources.hpp\"\n\n${asm}\nnamespace {\n${decl}\nconst platform::sys::resource_entry entries_${id}[] = {\n${rows}};\nconst platform::sys::resource_table_registration registration_${id}(&entries_${id}, entries_${id}, ${n}${owner});\n}\n")
  file(CONFIGURE OUTPUT "${out}" CONTENT "${content}" @ONLY)
  target_sources(${target} PRIVATE "${out}")
  # Compiled alone: a unity source would not depend on the embedded files.
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${files}" SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Writes the version block of TARGET (file and product version from the project,
# the named string values) into the section that file::version reads.
function(ordik_version_block target)
  cmake_parse_arguments(ARG "" "DESCRIPTION;FILENAME" "" ${ARGN})
  if(NOT ARG_DESCRIPTION)
    set(ARG_DESCRIPTION "${target}")
  endif()
  if(NOT ARG_FILENAME)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
      set(ARG_FILENAME "${target}")
    else()
      set(ARG_FILENAME "${target}.so")
    endif()
  endif()
  set(v "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
  if(NOT PROJECT_VERSION_TWEAK)
    set(v "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  endif()
  set(lines
    "Translation=0419 04e3"
    "FileVersionNumbers=${v}"
    "ProductVersionNumbers=${v}"
    "CompanyName=${ORDIK_COMPANY}"
    "FileDescription=${ARG_DESCRIPTION}"
    "FileVersion=${v}"
    "InternalName=${target}"
    "LegalCopyright=${ORDIK_COPYRIGHT}"
    "OriginalFilename=${ARG_FILENAME}"
    "ProductName=${ORDIK_PRODUCT}"
    "ProductVersion=${v}")
  string(JOIN "\\n" text ${lines})
  string(MAKE_C_IDENTIFIER "${target}" id)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT
    "// Generated: version block of ${target}.\n__attribute__((section(\".ordik_version\"), used, aligned(1)))\nstatic const char ordik_version_${id}[] = \"ordik-version\\n${text}\\n\";\n" @ONLY)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# A device module: <name>.so beside the program, hidden visibility, only init exported.
#   ordik_add_module(name SOURCES ... [RESOURCES dir] [LIBRARIES ...] [OUTPUT_DIRECTORY dir] [DESCRIPTION text])
function(ordik_add_module name)
  cmake_parse_arguments(ARG "" "RESOURCES;OUTPUT_DIRECTORY;DESCRIPTION" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
  endif()
  set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
  file(WRITE "${map}" "{ global: init; local: *; };\n")
  target_link_options(${name} PRIVATE "-Wl,--version-script=${map}")
  # clang leaves the sanitizer and coverage runtimes to the executable that loads the module.
  if(NOT (ORDIK_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE "-Wl,--no-undefined")
  endif()
  target_link_libraries(${name} PRIVATE common platform ${ARG_LIBRARIES})
  if(ARG_RESOURCES)
    ordik_embed_resources(${name} DIR "${ARG_RESOURCES}")
  elseif(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/res")
    ordik_embed_resources(${name})
  endif()
  ordik_version_block(${name} DESCRIPTION "${ARG_DESCRIPTION}")
endfunction()

# A libFuzzer target, built only in the fuzz preset (clang), run by CTest for a bounded time:
#   ordik_add_fuzzer(name SOURCES ... [LIBRARIES ...] [SECONDS n] [UNIT_SECONDS n] [SEEDS folders]
#                    [SEEDS_ONLY] [NO_TEST])
# UNIT_SECONDS (10 when not given) is how long one input may run before it counts as a hang;
# SEEDS_ONLY runs the seeds once each under CTest, with no new inputs; NO_TEST adds no test (the
# caller adds its own).
# Seeds, when present, are the files of tests/fuzz/corpus/<name>/ and of the SEEDS folders.
set(ORDIK_FUZZ_SECONDS 20 CACHE STRING "How long each fuzzer runs under CTest")
function(ordik_add_fuzzer name)
  cmake_parse_arguments(ARG "SEEDS_ONLY;NO_TEST" "SECONDS;UNIT_SECONDS" "SOURCES;LIBRARIES;SEEDS" ${ARGN})
  if(NOT ORDIK_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS ${ORDIK_FUZZ_SECONDS})
  endif()
  if(NOT ARG_UNIT_SECONDS)
    set(ARG_UNIT_SECONDS 10)
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCES})
  add_dependencies(fuzzers fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBRARIES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(ARG_NO_TEST)
    return()
  endif()
  set(work ${CMAKE_BINARY_DIR}/fuzz/corpus_${name})
  set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  file(MAKE_DIRECTORY ${work})
  set(args -max_total_time=${ARG_SECONDS} -timeout=${ARG_UNIT_SECONDS} -rss_limit_mb=2048 -print_final_stats=1 ${work})
  if(ARG_SEEDS_ONLY)
    list(APPEND args -runs=0)
  endif()
  foreach(dir IN ITEMS ${seeds} ${ARG_SEEDS})
    if(EXISTS ${dir})
      list(APPEND args ${dir})
    endif()
  endforeach()
  add_test(NAME fuzz_${name} COMMAND fuzz_${name} ${args})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# The documents a module's tests fill, compiled once as <module>_fixtures for the test binary and
# the module's benchmarks; SOURCES (of the current folder) leave the list named by SOURCES_VAR.
# DATA defines ORDIK_TEST_DATA as the folder's data/ for them. A target that links the fixtures
# gets the folder's include paths from them, and names <module>_code itself: the objects of an
# object library reach only the targets that name it.
#   ordik_test_fixtures(module SOURCES_VAR var SOURCES ... [DATA])
function(ordik_test_fixtures module)
  cmake_parse_arguments(ARG "DATA" "SOURCES_VAR" "SOURCES" ${ARGN})
  add_library(${module}_fixtures OBJECT ${ARG_SOURCES})
  target_link_libraries(${module}_fixtures PUBLIC ${module}_code)
  target_include_directories(${module}_fixtures PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(ARG_DATA)
    target_compile_definitions(${module}_fixtures PRIVATE ORDIK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  set(sources ${${ARG_SOURCES_VAR}})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM sources ${ARG_SOURCES})
  set(${ARG_SOURCES_VAR} ${sources} PARENT_SCOPE)
endfunction()

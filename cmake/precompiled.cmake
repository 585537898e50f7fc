# Precompiled headers: the standard and Boost headers most sources include, parsed once a target.
option(ORDIK_PCH "Precompile the headers most sources include" ON)

set(ORDIK_PCH_HEADERS
  <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <utility> <vector> <boost/format.hpp>)

function(ordik_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ordik_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the tree the headers above (and GoogleTest's to the tests).
function(ordik_precompile_all)
  if(NOT ORDIK_PCH)
    return()
  endif()
  ordik_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    # A target of one or two sources would spend more on the header than it saves.
    if(count LESS 3)
      continue()
    endif()
    set(headers ${ORDIK_PCH_HEADERS})
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs MATCHES "GTest::")
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${t} PRIVATE ${headers})
  endforeach()
endfunction()

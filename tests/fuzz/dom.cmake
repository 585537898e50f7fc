ordik_add_fuzzer(dom_html SOURCES ${CMAKE_CURRENT_LIST_DIR}/dom_html_fuzz.cpp LIBRARIES platform)

# Readers of the shared library that take files from outside.
ordik_add_fuzzer(xml_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_read.cpp LIBRARIES common)
ordik_add_fuzzer(ini_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_read.cpp LIBRARIES common)

# Older КОРДА-53.ТТ documents read by the module's importer.
ordik_add_fuzzer(korda53tt2_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53tt2_import_fuzz.cpp LIBRARIES korda53tt2_code)

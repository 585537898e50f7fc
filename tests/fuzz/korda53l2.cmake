# Documents of the older КОРДА-53.Л read by the newer module's importer.
ordik_add_fuzzer(korda53l2_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53l2_import_fuzz.cpp LIBRARIES korda53l2_code)

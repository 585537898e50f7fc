# ".k53" files of the older КОРДА-53.Л program read by the module's importer.
ordik_add_fuzzer(korda53l_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53l_import_fuzz.cpp LIBRARIES korda53l_code)

# Documents of the older КОРДА-53.ЛТ read by the newer module's importer.
ordik_add_fuzzer(korda53lt2_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53lt2_import_fuzz.cpp LIBRARIES korda53lt2_code)

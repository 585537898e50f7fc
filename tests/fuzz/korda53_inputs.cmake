# КОРДА-53 input, external-channel and Modbus records read from controllers.
ordik_add_fuzzer(korda53_input_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53_input_records_fuzz.cpp
                 LIBRARIES kits)

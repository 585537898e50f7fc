# КОРДА-53 input, external-channel and Modbus records read from controllers.
if(NOT TARGET test_kit)
  ordik_add_kit_objects(test_kit test_kit)
endif()
ordik_add_fuzzer(korda53_input_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53_input_records_fuzz.cpp
                 LIBRARIES test_kit)

# Frame readers of the controller protocols: what a controller or the line sends back.
ordik_add_fuzzer(korbus_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/korbus_frames_fuzz.cpp LIBRARIES common)
ordik_add_fuzzer(modbus_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/modbus_reply_fuzz.cpp LIBRARIES common)

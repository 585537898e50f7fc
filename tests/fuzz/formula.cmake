# The formula languages: texts typed by users or read from documents, codes read from controllers.
foreach(f calc_formula_text korda46vt_calc_text calc_formula_codes out_algo_text out_formula_text korda53_calc_text korda53_logic_text
         korda53_records rpn_formula_text rpn_formula_reader)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES kits)
endforeach()
# The КОРДА-42.НТМ output texts, read with the module's output words.
foreach(f korda42_out_algo_text korda42_out_formula_text)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES korda42ntm_code)
endforeach()
# The КОРДА-42.ВТ and .ВТМ output texts, read with each module's output words.
foreach(f korda42vt_out_algo_text korda42vt_out_formula_text)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES korda42vt_code korda42vtm_code)
endforeach()
# The КОРДА-77 output texts, read with the module's own languages.
foreach(f korda77_out_algo_text korda77_out_formula_text)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES korda77_code)
endforeach()
# The КОРДА-77.ЛМ algorithm and on/off formula texts, read with the module's own languages.
ordik_add_fuzzer(korda77lm_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda77lm_texts_fuzz.cpp LIBRARIES korda77lm_code)
# The КОРДА-42.ТТ output texts, read with the module's words.
ordik_add_fuzzer(korda42tt_out_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda42tt_out_text_fuzz.cpp LIBRARIES korda42tt_code)
# The КОРДА-53.2ТТ records and texts, read with the compact layout of the module.
foreach(f korda53_2tt_records korda53_2tt_texts)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES korda53_2tt_code)
endforeach()
# The КОРДА-МТ.Т languages: calculated channels, on/off formulas and output algorithms.
ordik_add_fuzzer(korda_mt_t_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda_mt_t_texts_fuzz.cpp LIBRARIES korda_mt_t_code)
# The КОРДА-46.ЛТ languages: calculated channels, on/off formulas and output algorithms.
ordik_add_fuzzer(korda46lt_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda46lt_texts_fuzz.cpp LIBRARIES kits)
# The КОРДА-МТ.ЛТ calculated-channel language.
ordik_add_fuzzer(korda_mt_lt_calc_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda_mt_lt_calc_text_fuzz.cpp LIBRARIES korda_mt_lt_code)
# The КОРДА-77.М output algorithm and formula texts, read with the family77 trigger languages.
foreach(f korda77l_out_algo_text korda77l_out_formula_text)
  ordik_add_fuzzer(${f} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}_fuzz.cpp LIBRARIES korda77l_code)
endforeach()
# The КОРДА-53.Л calculated-channel language.
ordik_add_fuzzer(korda53l_calc_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/korda53l_calc_text_fuzz.cpp LIBRARIES korda53l_code)
# The ЗВМ-12/24 output formula and algorithm texts of each connection mode.
ordik_add_fuzzer(zvm_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/zvm_texts_fuzz.cpp LIBRARIES zvm_code)

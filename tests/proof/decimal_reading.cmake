# SPDX-License-Identifier: MIT
# The decimal reader's double-double path: the proof of
# src/suncoord/math/proofs/decimal_reading holds and bounds both margins of the rounding
# test in decimal_reading.cpp; and the check refuses a source they do not cover.
find_program(SUNCOORD_PROOF_PYTHON NAMES python3 HINTS /usr/bin)
if(SUNCOORD_PROOF_PYTHON)
  add_test(NAME proof.decimal_reading
    COMMAND ${SUNCOORD_PROOF_PYTHON} ${PROJECT_SOURCE_DIR}/src/suncoord/math/proofs/prove.py
            decimal_reading ${PROJECT_SOURCE_DIR})
  add_test(NAME proof.decimal_reading_refuses_what_is_not_proven
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/refuses_what_is_not_proven.sh ${PROJECT_SOURCE_DIR}
            ${SUNCOORD_PROOF_PYTHON} decimal_reading)
  set_tests_properties(proof.decimal_reading proof.decimal_reading_refuses_what_is_not_proven
    PROPERTIES LABELS proof SKIP_RETURN_CODE 77)
endif()

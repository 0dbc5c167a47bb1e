# SPDX-License-Identifier: MIT
# cr_exp10's fast path: the proofs of src/suncoord/math/proofs/exp10 hold, join, and
# bound the margin of the rounding test in exp10.cpp; and the check refuses a source
# whose margin or constants the proofs do not cover.
find_program(SUNCOORD_PROOF_PYTHON NAMES python3 HINTS /usr/bin)
if(SUNCOORD_PROOF_PYTHON)
  add_test(NAME proof.exp10
    COMMAND ${SUNCOORD_PROOF_PYTHON} ${PROJECT_SOURCE_DIR}/src/suncoord/math/proofs/prove.py
            exp10 ${PROJECT_SOURCE_DIR})
  add_test(NAME proof.exp10_refuses_what_is_not_proven
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/refuses_what_is_not_proven.sh ${PROJECT_SOURCE_DIR}
            ${SUNCOORD_PROOF_PYTHON} exp10)
  set_tests_properties(proof.exp10 proof.exp10_refuses_what_is_not_proven PROPERTIES
    LABELS proof SKIP_RETURN_CODE 77)
endif()

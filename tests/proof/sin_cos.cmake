# SPDX-License-Identifier: MIT
# The error bound of the fast path of sin and cos (src/suncoord/math/proofs/sin_cos):
# fails if a proof fails or if FAST_PATH_BOUND is below the proven bound; skipped
# (77) without gappa or sollya.
find_program(SUNCOORD_PROOF_PYTHON NAMES python3 HINTS /usr/bin)
if(SUNCOORD_PROOF_PYTHON)
  add_test(NAME proof.sin_cos
    COMMAND ${SUNCOORD_PROOF_PYTHON}
            ${PROJECT_SOURCE_DIR}/src/suncoord/math/proofs/sin_cos/prove.py
            ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/sin_cos)
  set_tests_properties(proof.sin_cos PROPERTIES LABELS proof SKIP_RETURN_CODE 77 PROCESSORS 2)
endif()

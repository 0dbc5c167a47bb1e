# SPDX-License-Identifier: MIT
# The error bounds of sin and cos (src/suncoord/math/proofs/sin_cos): proof.sin_cos
# fails if a proof fails or if FAST_PATH_BOUND or ACCURATE_ERROR_LOG2 is below the
# proven bound; proof.sin_cos_bounds_below plants such bounds in a copy of the sources
# and must see the proof refuse them. Skipped (77) without gappa or sollya.
find_program(SUNCOORD_PROOF_PYTHON NAMES python3 HINTS /usr/bin)
if(SUNCOORD_PROOF_PYTHON)
  add_test(NAME proof.sin_cos
    COMMAND ${SUNCOORD_PROOF_PYTHON}
            ${PROJECT_SOURCE_DIR}/src/suncoord/math/proofs/sin_cos/prove.py
            ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/sin_cos)
  set_tests_properties(proof.sin_cos PROPERTIES LABELS proof SKIP_RETURN_CODE 77 PROCESSORS 2
                       FIXTURES_SETUP sin_cos_proven)
  add_test(NAME proof.sin_cos_bounds_below
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sin_cos_bounds_below.sh ${SUNCOORD_PROOF_PYTHON}
            ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/sin_cos)
  set_tests_properties(proof.sin_cos_bounds_below PROPERTIES LABELS proof
                       SKIP_RETURN_CODE 77 FIXTURES_REQUIRED sin_cos_proven)
endif()

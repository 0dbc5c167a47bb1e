# SPDX-License-Identifier: MIT
# The fast paths of cr_exp10 and of the decimal reader's double-double product: the
# proofs of src/suncoord/math/proofs/<function> hold, join, and bound the margins of
# the rounding tests in exp10.cpp and decimal_reading.cpp (proof.<function>); and the
# check refuses a source whose margins or constants the proofs do not cover
# (proof.<function>_refuses_what_is_not_proven).
find_program(SUNCOORD_PROOF_PYTHON NAMES python3 HINTS /usr/bin)
if(SUNCOORD_PROOF_PYTHON)
  foreach(function exp10 decimal_reading)
    add_test(NAME proof.${function}
      COMMAND ${SUNCOORD_PROOF_PYTHON} ${PROJECT_SOURCE_DIR}/src/suncoord/math/proofs/prove.py
              ${function} ${PROJECT_SOURCE_DIR})
    add_test(NAME proof.${function}_refuses_what_is_not_proven
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/refuses_what_is_not_proven.sh ${PROJECT_SOURCE_DIR}
              ${SUNCOORD_PROOF_PYTHON} ${function})
    set_tests_properties(proof.${function} proof.${function}_refuses_what_is_not_proven
      PROPERTIES LABELS proof SKIP_RETURN_CODE 77)
  endforeach()
endif()

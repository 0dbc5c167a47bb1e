# SPDX-License-Identifier: MIT
# cmake -DWRITER=... -DDATA=tests/math -DOUT=FILE -P mpfr_sample_check.cmake:
# writes the MPFR sample anew into OUT and fails unless it is DATA/mpfr_sample.txt
# byte for byte. After an intended change of its arguments, copy OUT there.
execute_process(COMMAND ${WRITER} ${DATA} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sample writer failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${DATA}/mpfr_sample.txt
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "tests/math/mpfr_sample.txt is not what MPFR gives now: ${OUT}")
endif()

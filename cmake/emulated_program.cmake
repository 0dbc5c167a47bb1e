# SPDX-License-Identifier: MIT
# suncoord_program_path(VARIABLE TARGET): the path by which a test program
# starts the program TARGET. Natively, and for Windows under Wine, it is the
# target's file. In a cross build for another processor whose programs run
# under an emulator (CMAKE_CROSSCOMPILING_EMULATOR, qemu-user), the kernel
# cannot start the target's file itself, so the path is a shell script of
# the build tree that starts it under the emulator with the arguments given:
# BUILD/emulated/TARGET.
#
# SUNCOORD_TESTS_EMULATED is true in such a build: the tests that bound a time
# leave the bound out there.
set(SUNCOORD_TESTS_EMULATED OFF)
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
  set(SUNCOORD_TESTS_EMULATED ON)
endif()

function(suncoord_program_path variable target)
  if(SUNCOORD_TESTS_EMULATED)
    set(words "")
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND words " '${word}'")
    endforeach()
    set(script ${PROJECT_BINARY_DIR}/emulated/${target})
    file(GENERATE OUTPUT ${script}
      CONTENT "#!/bin/sh\nexec${words} '$<TARGET_FILE:${target}>' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                       WORLD_READ WORLD_EXECUTE)
    set(${variable} ${script} PARENT_SCOPE)
  else()
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

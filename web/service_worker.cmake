# SPDX-License-Identifier: MIT
# Writes the site's service worker: cmake -DSITE=folder -DTEMPLATE=sw.js -P service_worker.cmake
# puts into SITE/sw.js the template with the names of every other file of SITE and the
# version of the site, the SHA-256 of those names and of their contents, so that any change
# of a file gives the site a new cache.
if(NOT DEFINED SITE OR NOT DEFINED TEMPLATE)
  message(FATAL_ERROR "usage: cmake -DSITE=folder -DTEMPLATE=sw.js -P service_worker.cmake")
endif()
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(digests "")
set(quoted "")
foreach(name ${names})
  if(IS_DIRECTORY ${SITE}/${name})
    continue()
  endif()
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SUNCOORD_SITE_VERSION)
list(JOIN quoted ", " SUNCOORD_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
message(STATUS "site version ${SUNCOORD_SITE_VERSION}: ${SUNCOORD_SITE_FILES}")

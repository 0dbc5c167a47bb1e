# SPDX-License-Identifier: MIT
# The page's tests in a real browser (label web), in the native build: the site is built
# with emscripten into <build>/web-site/ (test web_site), then Playwright drives Debian's
# Chromium against it and the native program (test web_browser). Defined only where
# emcmake, chromium, Node.js and web/node_modules (npm ci in web/) are found.
find_program(SUNCOORD_EMCMAKE emcmake)
find_program(SUNCOORD_NODE node)
if(DEFINED ENV{SUNCOORD_CHROMIUM})
  set(SUNCOORD_CHROMIUM $ENV{SUNCOORD_CHROMIUM})
else()
  find_program(SUNCOORD_CHROMIUM chromium)
endif()
set(suncoord_web_missing "")
foreach(tool SUNCOORD_EMCMAKE SUNCOORD_NODE SUNCOORD_CHROMIUM)
  if(NOT ${tool})
    string(TOLOWER "${tool}" tool_name)
    string(REPLACE "suncoord_" "" tool_name "${tool_name}")
    list(APPEND suncoord_web_missing ${tool_name})
  endif()
endforeach()
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/web/node_modules/@playwright/test/cli.js OR
   NOT EXISTS ${PROJECT_SOURCE_DIR}/web/node_modules/axe-core/axe.min.js)
  list(APPEND suncoord_web_missing "web/node_modules (npm ci in web/)")
endif()

if(suncoord_web_missing)
  list(JOIN suncoord_web_missing ", " suncoord_web_missing)
  message(NOTICE "Web tests not defined: ${suncoord_web_missing} not found")
  return()
endif()

set(SUNCOORD_WEB_TEST_BUILD ${PROJECT_BINARY_DIR}/web-site)
add_test(NAME web_site
  COMMAND sh ${PROJECT_SOURCE_DIR}/web/build_site.sh ${PROJECT_SOURCE_DIR} ${SUNCOORD_WEB_TEST_BUILD})
set_tests_properties(web_site PROPERTIES
  LABELS web FIXTURES_SETUP suncoord_web_site TIMEOUT 600)
# What both browser tests are given. The screenshot goes to the build tree here; make
# web-test refreshes docs/web-screenshot.png.
set(suncoord_web_test_env
    SUNCOORD_SITE=${SUNCOORD_WEB_TEST_BUILD}/site
    SUNCOORD_PROGRAM=$<TARGET_FILE:suncoord>
    SUNCOORD_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
    SUNCOORD_CHROMIUM=${SUNCOORD_CHROMIUM}
    SUNCOORD_SCREENSHOT=${PROJECT_BINARY_DIR}/web-screenshot.png)
add_test(NAME web_browser
  COMMAND ${CMAKE_COMMAND} -E env
    ${suncoord_web_test_env}
    SUNCOORD_WEB_RESULTS=${PROJECT_BINARY_DIR}/web-test-results
    ${SUNCOORD_NODE} node_modules/@playwright/test/cli.js test --grep-invert @big
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web)
set_tests_properties(web_browser PROPERTIES
  LABELS web FIXTURES_REQUIRED suncoord_web_site TIMEOUT 900 PROCESSORS 4)
# The big tables (web/tests/big.test.js, tag @big), one at a time: 10,000,000 lines with
# the browser's memory measured, the largest table, a million lines timed against the
# native program (about 4 minutes; label web-big as well, ctest -L web-big).
add_test(NAME web_big
  COMMAND ${CMAKE_COMMAND} -E env
    ${suncoord_web_test_env}
    SUNCOORD_WEB_RESULTS=${PROJECT_BINARY_DIR}/web-big-results
    SUNCOORD_WEB_WORKERS=1
    ${SUNCOORD_NODE} node_modules/@playwright/test/cli.js test --grep @big
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web)
set_tests_properties(web_big PROPERTIES
  LABELS "web;web-big" FIXTURES_REQUIRED suncoord_web_site TIMEOUT 1800 PROCESSORS 2)
# The math room of the page's build on each path SUNCOORD_SIMD forces there (scalar,
# simd128), run by Node.js: against the committed sample of MPFR's results and the scalar
# functions (tests/math/wasm_check.mjs; a few seconds).
add_test(NAME web_math_paths
  COMMAND ${SUNCOORD_NODE} --no-warnings ${PROJECT_SOURCE_DIR}/tests/math/wasm_check.mjs
    ${SUNCOORD_WEB_TEST_BUILD}/math-check/suncoord_math_check.wasm ${PROJECT_SOURCE_DIR}/tests/math)
set_tests_properties(web_math_paths PROPERTIES
  LABELS web FIXTURES_REQUIRED suncoord_web_site TIMEOUT 300)

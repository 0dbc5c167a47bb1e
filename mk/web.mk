# SPDX-License-Identifier: MIT
# The web page: the library compiled to WebAssembly with emscripten into a folder any
# static web server serves as it is.
#   make web         build-web/site/ (index.html, app.js, plot.js, worker.js, style.css,
#                    suncoord.js, suncoord.wasm, the icons, sw.js)
#   make web-serve   serves that folder on http://localhost:$(WEB_PORT)/
#   make web-test    the browser tests against it and the native program of $(BUILD)
#                    (after npm ci in web/); saves docs/web-screenshot.png
#   make web-bench   a million lines on the page over every core against WEB_BASELINE
#                    (the site of another build; without it, the page on one worker),
#                    WEB_BENCH_RUNS runs of each, interleaved (web/bench.mjs)
# Debian: emscripten (Node.js comes with it). This emscripten's optimiser finds its Node
# modules only with NODE_PATH=/usr/share/nodejs.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_NODE_PATH ?= /usr/share/nodejs

WEB_BASELINE ?= -
WEB_BENCH_RUNS ?= 9

.PHONY: web web-serve web-test web-bench

web:
	@command -v emcmake >/dev/null 2>&1 || \
		{ echo "make web: emcmake not found (Debian: emscripten)"; exit 1; }
	@NODE_PATH=$(WEB_NODE_PATH) sh web/build_site.sh . $(WEB_BUILD) $(JOBS)
	@echo "make web: the site is in $(WEB_BUILD)/site/; its files in bytes:"
	@cd $(WEB_BUILD)/site && wc -c -- * | sort -n

web-serve: web
	@node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

web-test: web
	@cmake --build $(BUILD) -j $(JOBS) --target suncoord >/dev/null
	@cd web && SUNCOORD_SITE=$(abspath $(WEB_BUILD))/site SUNCOORD_PROGRAM=$(abspath $(BUILD))/suncoord \
		node node_modules/@playwright/test/cli.js test

web-bench: web
	@cd web && node bench.mjs $(abspath $(WEB_BUILD))/site $(if $(filter -,$(WEB_BASELINE)),-,$(abspath $(WEB_BASELINE))) \
		$(WEB_BENCH_RUNS)

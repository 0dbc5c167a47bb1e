# SPDX-License-Identifier: MIT
# The images of docs/python.md's gallery, drawn by the examples of python/examples with
# the module of the build tree (Debian: python3-matplotlib, python3-astropy):
# docs/python-year.png and docs/python-longitude.png.
.PHONY: docs-images

docs-images: configure
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target _suncoord >/dev/null
	@python=$$(cat $(BUILD)/python/interpreter) && \
	PYTHONPATH=$(BUILD)/python $$python python/examples/plot_year.py 2025 docs/python-year.png && \
	PYTHONPATH=$(BUILD)/python $$python python/examples/longitude_century.py docs/python-longitude.png

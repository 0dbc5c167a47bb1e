# SPDX-License-Identifier: MIT
# The Python package suncoord as a wheel, built by the project's CMake through
# scikit-build (Debian: python3-skbuild, python3-setuptools, pybind11-dev,
# python3-numpy), offline:
#   /usr/bin/python3 -m pip wheel --no-build-isolation --no-deps .
# Only the module is built and installed (the target install-python of
# python/CMakeLists.txt), with the library linked in statically.
import re
import sys
from pathlib import Path

from skbuild import setup

ROOT = Path(__file__).resolve().parent
VERSION = re.search(r"project\(suncoord VERSION ([0-9.]+)",
                    (ROOT / "CMakeLists.txt").read_text(encoding="utf-8"))[1]

setup(
    name="suncoord",
    version=VERSION,
    description="The Sun's geocentric rectangular coordinates from Newcomb's theory, "
                "over numpy arrays on every core",
    long_description=(ROOT / "docs" / "python.md").read_text(encoding="utf-8"),
    long_description_content_type="text/markdown",
    license="See the project's copyright file",
    packages=["suncoord"],
    package_dir={"": "python"},
    package_data={"suncoord": ["__init__.pyi", "py.typed"]},
    cmake_install_dir="python",
    cmake_install_target="install-python",
    cmake_args=[
        "-DCMAKE_BUILD_TYPE=Release",
        "-DBUILD_TESTING=OFF",
        "-DBUILD_SHARED_LIBS=OFF",
        f"-DPython3_EXECUTABLE={sys.executable}",
    ],
    python_requires=">=3.8",
    install_requires=["numpy"],
    zip_safe=False,
)

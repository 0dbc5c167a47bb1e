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
from skbuild.command.bdist_wheel import bdist_wheel

ROOT = Path(__file__).resolve().parent
VERSION = re.search(r"project\(suncoord VERSION ([0-9.]+)",
                    (ROOT / "CMakeLists.txt").read_text(encoding="utf-8"))[1]

LICENSE = "MIT"


class bdist_wheel_with_licence(bdist_wheel):
    """The wheel's METADATA with the licence as an SPDX expression (core metadata 2.4,
    License-Expression), which this setuptools does not write itself; License stays for
    older tools."""

    def egg2dist(self, egginfo_path, distinfo_path):
        super().egg2dist(egginfo_path, distinfo_path)
        path = Path(distinfo_path) / "METADATA"
        lines = path.read_text(encoding="utf-8").split("\n")
        out = []
        for line in lines:
            if line.startswith("Metadata-Version: "):
                line = "Metadata-Version: 2.4"
            out.append(line)
            if line == f"License: {LICENSE}":
                out.append(f"License-Expression: {LICENSE}")
        path.write_text("\n".join(out), encoding="utf-8")


setup(
    name="suncoord",
    version=VERSION,
    description="The Sun's geocentric rectangular coordinates from Newcomb's theory, "
                "over numpy arrays on every core",
    long_description=(ROOT / "docs" / "python.md").read_text(encoding="utf-8"),
    long_description_content_type="text/markdown",
    license=LICENSE,
    license_files=["LICENSE"],
    cmdclass={"bdist_wheel": bdist_wheel_with_licence},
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

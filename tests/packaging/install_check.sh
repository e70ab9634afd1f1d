#!/usr/bin/env bash
# `pip install .` into a fresh virtual environment (no package index here:
# the system's build tools are used), then import from outside the tree.
set -euo pipefail
src=$1
python=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$python" -m venv --system-site-packages "$tmp/venv"
"$tmp/venv/bin/python" -m pip install --quiet --no-build-isolation --no-deps --no-index "$src"
cd "$tmp"
"$tmp/venv/bin/python" - <<'PY'
import Vorn_Zentara as m, os, sys
assert os.path.realpath(m.__file__).startswith(os.path.realpath(sys.prefix)), m.__file__
assert m.ApiVersionStr == "1.2.1-rc1+b8ba2783"
print("installed:", m.__file__)
PY

#!/usr/bin/env bash
# Sets up, builds and runs the example program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ostra_example
./build/default/examples/ostra_example

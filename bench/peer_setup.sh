# Sourced by the peer scripts with their arguments [BUILD_DIR] [FOLDER...]: the repository as the
# working folder, the build, the benchmark folders (epfl and iscas unless named) and a scratch
# folder $work that is removed on exit.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-strict}
shift || true
benchmarks=${MIREWICK_BENCHMARKS:-../shared/benchmarks}
folders=("${@:-epfl iscas}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

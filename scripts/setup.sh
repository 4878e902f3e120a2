#!/usr/bin/env bash
# Installs the Debian packages that are missing for building (setup.sh build) or for building and
# testing (setup.sh test); installs nothing when all are there. As a user other than root it
# installs nothing and ends with the one line to run as root.
set -euo pipefail
cd "$(dirname "$0")"

stage=${1:-build}
case $stage in
  build) lists=(packages-build.txt) ;;
  test) lists=(packages-build.txt packages-test.txt) ;;
  *) echo "usage: scripts/setup.sh [build|test]" >&2; exit 2 ;;
esac

missing=()
for package in $(grep -hv '^#' "${lists[@]}"); do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "mirewick set-up: missing Debian packages; install them as root with:" >&2
  echo "apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "mirewick set-up: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"

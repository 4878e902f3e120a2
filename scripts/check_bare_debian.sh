#!/usr/bin/env bash
# Runs the README's two set-up commands in a bare Debian 12 root, as a new user would on a fresh
# machine: debootstrap --variant=minbase, a clone of this repository with the benchmark folder
# beside it (bound read-only, never copied), first the set-up as a user other than root (which must
# stop with the install line), then both commands as root, then the set-up again (which must install
# nothing). Run by hand, as root: scripts/check_bare_debian.sh [ROOT_FOLDER]
# The folder is kept for inspection; remove it with rm -rf when done. MIREWICK_JOBS limits the
# parallel build and test jobs (default: all cores).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-/tmp/mirewick-bare-debian}
shared=$(cd "$repo/.." && pwd)/shared
mirror=${MIREWICK_DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "needs debootstrap: apt-get install debootstrap" >&2; exit 2; }
[ -d "$shared/benchmarks" ] || { echo "no benchmark folder at $shared/benchmarks" >&2; exit 2; }
[ -e "$root" ] && { echo "$root exists: remove it or name another folder" >&2; exit 2; }

mounts=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"; done
}
trap cleanup EXIT
bind() {  # bind SOURCE TARGET [ro]
  mkdir -p "$2"
  mount --bind "$1" "$2"
  mounts+=("$2")
  [ "${3:-}" = ro ] && mount -o remount,bind,ro "$2"
  return 0
}

start=$(date +%s)
stamp() { echo "[$(($(date +%s) - start)) s] $*"; }

stamp "debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
stamp "bare root ready: $(du -sh "$root" | cut -f1)"

git clone --quiet "$repo" "$root/work/mirewick"
bind "$shared" "$root/work/shared" ro
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
bind /dev "$root/dev"
bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The README's first two sh blocks are the two commands.
mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$repo/README.md" | head -2)
[ ${#commands[@]} -eq 2 ] || { echo "README: expected two set-up commands" >&2; exit 1; }

in_root() {  # in_root USERSPEC COMMAND
  chroot --userspec="$1" "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp LANG=C.UTF-8 \
    MIREWICK_REQUIRE_BENCHMARKS=1 MIREWICK_JOBS="${MIREWICK_JOBS:-}" bash -c "cd /work/mirewick && $2"
}

stamp "as nobody: ${commands[0]}"
if in_root nobody:nogroup "${commands[0]}"; then echo "FAIL: a user without the packages was not stopped"; exit 1; fi

for command in "${commands[@]}"; do
  stamp "as root: $command"
  if ! in_root root:root "$command" >"$root.log" 2>&1; then
    tail -40 "$root.log"
    stamp "FAIL: $command (the whole output is in $root.log)"
    exit 1
  fi
  tail -8 "$root.log"
done

stamp "as root, everything installed: bash scripts/setup.sh test"
output=$(in_root root:root "bash scripts/setup.sh test" 2>&1)
[ -z "$output" ] || { echo "FAIL: the set-up did something with everything installed: $output"; exit 1; }
stamp "done: $(du -sh "$root" | cut -f1) in the root"

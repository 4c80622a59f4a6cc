#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the built packages on this machine, runs both programs from
# /usr/bin, purges the packages and checks that nothing of theirs is left.
#   tests/package/install_test.sh DEB_DIR
# Needs root (or sudo) and apt; meant for CI machines and throwaway systems.
set -euo pipefail
dir=${1:?usage: install_test.sh DEB_DIR}
packages=(zmr-calculate zmr-rating)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }

failures=0
check() {  # check WHAT COMMAND...: runs COMMAND, reports ok or FAIL
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }

for p in "${packages[@]}"; do
  if installed "$p"; then
    echo "install_test: $p is installed already; purge it first (apt-get purge ${packages[*]})" >&2
    exit 2
  fi
done

debs=()
for p in "${packages[@]}"; do
  deb=$(ls "$dir"/"$p"_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { echo "install_test: no ${p}_*.deb in $dir" >&2; exit 2; }
  debs+=("$(realpath "$deb")")
done

purged=false
purge() { $purged || apt_get purge "${packages[@]}" >/dev/null; purged=true; }
trap purge EXIT

echo "== installing ${debs[*]##*/}"
apt_get install --no-install-recommends "${debs[@]}" >/dev/null

# Every path the packages put on the machine, for the check after purging.
lists=$(mktemp)
trap 'purge; rm -f "$lists"' EXIT
for p in "${packages[@]}"; do dpkg-query -L "$p"; done | sort -u > "$lists"
echo "installed: $(grep -c . "$lists") paths"

echo "== zmr-rating"
check "zmr-rating is /usr/bin/zmr-rating" test "$(command -v zmr-rating)" = /usr/bin/zmr-rating
version=$(/usr/bin/zmr-rating --version)
echo "\$ zmr-rating --version"
echo "$version"
check "zmr-rating --version" test "$version" = "zmr-rating 1.1.1"
# The first worked example, in the window's order.
set +e
rated=$(/usr/bin/zmr-rating --separator , Фрегат 3000 14,5 35,2 0,45 2000 150 450 24)
status=$?
set -e
echo "\$ zmr-rating --separator , Фрегат 3000 14,5 35,2 0,45 2000 150 450 24"
echo "$rated"
check "worked example 1 rates 122.60, status 0" test "$rated|$status" = "$(printf 'rating\t122.60')|0"
check "zmr-rating depends on no Qt package" \
  bash -c "! dpkg-query -W -f='\${Depends}' zmr-rating | grep -qi qt"
check "zmr-rating links no Qt library" bash -c "! ldd /usr/bin/zmr-rating | grep -qi libQt"

echo "== zmr-calculate"
version=$(/usr/bin/zmr-calculate --version)
echo "\$ zmr-calculate --version"
echo "$version"
check "zmr-calculate --version, no window" test "$version" = "zmr-calculate 1.1.1"
# The window must still be up after two seconds: timeout ends it with 124.
err=$(mktemp)
set +e
QT_QPA_PLATFORM=offscreen timeout 2 /usr/bin/zmr-calculate 2>"$err"
status=$?
set -e
echo "\$ QT_QPA_PLATFORM=offscreen timeout 2 zmr-calculate  # status $status"
sed 's/^/  stderr: /' "$err"
rm -f "$err"
check "the window runs offscreen for two seconds" test "$status" = 124
# The picture's pixels are built into the program: no JPEG library to install or load.
check "zmr-calculate depends on no JPEG library" \
  bash -c "! dpkg-query -W -f='\${Depends}' zmr-calculate | grep -qi jpeg"
check "zmr-calculate links no JPEG library" bash -c "! ldd /usr/bin/zmr-calculate | grep -qi jpeg"

echo "== what the packages hold"
for page in zmr-rating zmr-calculate; do
  check "man $page is found" test "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz"
  check "man --warnings $page is silent" \
    bash -c "test -z \"\$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -Tutf8 -Z $page 2>&1 >/dev/null)\""
done
if command -v desktop-file-validate >/dev/null; then
  check "desktop entry validates" desktop-file-validate /usr/share/applications/zmr-calculate.desktop
fi
if command -v appstreamcli >/dev/null; then
  check "metainfo validates" bash -c 'appstreamcli validate --no-net /usr/share/metainfo/*zmr_calculate*.metainfo.xml >/dev/null'
fi
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  check "icon $size" test -s "/usr/share/icons/hicolor/$size/apps/zmr-calculate.png"
done
check "scalable icon" test -s /usr/share/icons/hicolor/scalable/apps/zmr-calculate.svg

echo "== purging"
purge
for p in "${packages[@]}"; do
  check "$p is gone from dpkg's database" bash -c "! dpkg-query -W -f='\${Status}' $p 2>/dev/null | grep -q ."
done
# Files and links must be gone; a folder may stay only while another package
# owns it.
left=()
while IFS= read -r path; do
  [ "$path" = "/." ] && continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done < "$lists"
[ ${#left[@]} -eq 0 ] || printf '  left behind: %s\n' "${left[@]}"
check "purging left none of the ${packages[*]} files" test ${#left[@]} -eq 0
# Nor anything named after them that the packages made on the side.
strays=$(find /etc /usr /var/lib /var/cache /var/log /opt -name '*zmr*' 2>/dev/null || true)
[ -z "$strays" ] || printf '  stray: %s\n' $strays
check "nothing else named after them in /etc, /usr, /var or /opt" test -z "$strays"

if [ "$failures" -ne 0 ]; then
  echo "install_test: $failures checks failed"
  exit 1
fi
echo "install_test: all checks passed"

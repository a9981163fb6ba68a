#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package into a temporary folder, unpacks it into a
# temporary root and runs the programs from there.
# Usage: package-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/check-helpers.sh"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
debs=("$tmp"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb"; ls -R "$tmp/out"; exit 1; }
deb=${debs[0]}

# dpkg-shlibdeps has named the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6network6 libfreeimage3 libheif1 libc6 fonts-liberation2; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# What a distribution asks of a package: lintian finds no error and no
# warning, and the programs carry the hardening flags.
if command -v lintian >/dev/null; then
  lintian --fail-on none --suppress-tags-from-file /dev/null "$deb" >"$tmp/lintian.txt" 2>&1 || true
  if grep -qE '^[EW]: ' "$tmp/lintian.txt"; then fail "lintian: $(grep -E '^[EW]: ' "$tmp/lintian.txt")"; fi
fi
for tag in Maintainer Homepage Recommends; do
  [[ -n $(dpkg-deb -f "$deb" "$tag") ]] || fail "no $tag field"
done
grep -q '<.*@.*>' <<<"$(dpkg-deb -f "$deb" Maintainer)" || fail "the Maintainer has no address"

# Exactly the expected files, each help page included.
dpkg -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$tmp/files"
{
  printf '%s\n' usr/bin/kivra usr/bin/kivra-cli usr/bin/kivra-decoder \
    usr/share/applications/org.kivra.Kivra.desktop \
    usr/share/metainfo/org.kivra.Kivra.metainfo.xml \
    usr/share/bash-completion/completions/kivra-cli \
    usr/share/zsh/vendor-completions/_kivra-cli usr/share/fish/vendor_completions.d/kivra-cli.fish \
    usr/share/man/man1/kivra.1.gz usr/share/man/man1/kivra-cli.1.gz \
    usr/share/man/man1/kivra-decoder.1.gz \
    usr/share/doc/kivra/copyright usr/share/doc/kivra/changelog.gz
  for size in 16 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/org.kivra.Kivra.png"
  done
  echo usr/share/icons/hicolor/scalable/apps/org.kivra.Kivra.svg
  (cd "$source/help" && find . -type f | sed 's|^\./|usr/share/kivra/help/|')
} | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" >"$tmp/files.diff" || fail "files differ: $(cat "$tmp/files.diff")"

# The unpacked programs run from their root and find their help there.
root=$tmp/root
dpkg -x "$deb" "$root"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kivra-cli" --version) ||
  fail "kivra-cli --version failed"
[[ $version == "kivra-cli "*" $(dpkg-deb -f "$deb" Version)" ]] || fail "kivra-cli --version: $version"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kivra" --version) ||
  fail "kivra --version failed"
[[ $version == "kivra $(dpkg-deb -f "$deb" Version)" ]] || fail "kivra --version: $version"
[[ -f $root/usr/bin/../share/kivra/help/index.html ]] || fail "no help contents beside the programs"
XDG_CONFIG_HOME=$tmp/config "$root/usr/bin/kivra-cli" formats | grep -q 'High Efficiency Image' ||
  fail "kivra-cli formats from the package does not list HEIF"

finish "package $(basename "$deb") as expected"

#!/usr/bin/env bash
# Builds the Debian package, installs it into a fresh Debian 12 root made
# with debootstrap, and as an ordinary user there runs torval-cli and starts
# torval headless to its idle main window; then checks that the user's
# folder was set up. Needs root (debootstrap, chroot) and the network to
# Debian's mirror. Takes several minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dev-tools.sh --package
bash scripts/package.sh dist-out >/dev/null
deb=$(ls -t dist-out/torval_*.deb | head -1)
root=$(mktemp -d /var/tmp/torval-root.XXXXXX)
chmod 755 "$root"
cleanup() {
  for m in dev/pts dev proc sys; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
echo "Debian 12 in $root ..."
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
echo "Paket installieren ..."
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
chroot "$root" useradd -m anna
run() { chroot "$root" su - anna -c "$1"; }
# The browser module of the links page finds every library it needs.
module=$(chroot "$root" dpkg -L torval | grep 'torval-browser.so$')
if chroot "$root" ldd "$module" | grep -q 'not found'; then
  echo "Dem Browsermodul fehlen Bibliotheken:" >&2
  chroot "$root" ldd "$module" | grep 'not found' >&2
  exit 1
fi
echo "torval-cli search Apfel:"
run 'torval-cli search Apfel' | head -5
run 'torval-cli --version'
echo "torval starten ..."
run 'QT_QPA_PLATFORM=offscreen TORVAL_EXIT_WHEN_IDLE=1 timeout 120 torval' | grep -q '^idle$'
test -f "$root/home/anna/.local/share/torval/Data/torval.db"
test -f "$root/home/anna/.local/share/torval/Data/Links.html"
run 'torval-cli search Apfel' | grep -q .
echo "Paket in Debian 12 installiert und gestartet; Benutzerdaten in ~/.local/share/torval angelegt."

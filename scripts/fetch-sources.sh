#!/usr/bin/env bash
# Fetches Debian source packages into a folder, each once: fetch-sources.sh DEST PACKAGE...
# apt-get source through a private deb-src list made from the machine's own Debian archive;
# /etc/apt is left as it is. The desktop and the browser build both take Bullet from here, so
# both run the same physics from the same source.
set -euo pipefail
dest="$1"
shift
mkdir -p "$dest"
missing=()
for package in "$@"; do
  [ -n "$(find "$dest" -maxdepth 1 -type d -name "$package-*" -print -quit)" ] || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

apt="$dest/.apt"
rm -rf "$apt" && mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt/parts/debian.sources"
else
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/parts/debian.list"
fi
options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get "${options[@]}" update -q >/dev/null
(cd "$dest" && apt-get "${options[@]}" source -q "${missing[@]}" >/dev/null)
rm -rf "$apt"

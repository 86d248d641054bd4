#!/usr/bin/env python3
"""Makes the linked browser build an installable, offline game (run by the build after each link):

    web/package-build.py OUT_DIR [PUBLIC_URL]

- the home-screen icons (scripts/make-icons.py) and the web app manifest beside index.html;
- the page's own scripts (web/page/) put into index.html;
- the build's version, a hash of all its files, and the sizes the loading bar counts against,
  written into index.html (PUBLIC_URL too: the address Share offers, the page's own when empty);
- sw.js, the service worker, with that version and each file's SHA-256;
- gzip and brotli copies of each file for scripts/serve-web.sh (brotli when Debian's is there).

It may run again on the same folder: index.html's build line is replaced, not added to."""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
MANIFEST = "manifest.webmanifest"
# What the page downloads itself, with a loading bar.
LOADED = ["index.js", "index.wasm", "index.data"]
BUILD_LINE = re.compile(r'(<script id="pd-build">)[^<]*(</script>)')
# The page's own scripts (web/page/) go into index.html: one download before the first paint.
INLINE = re.compile(r'<script data-inline="([a-z/.-]+)"></script>')


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write_if_changed(path, data):
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as file:
        file.write(data)


def newer(source, target):
    return not os.path.exists(target) or os.path.getmtime(source) > os.path.getmtime(target)


def make_icons(out):
    script = os.path.join(ROOT, "scripts", "make-icons.py")
    if any(newer(script, os.path.join(out, icon)) for icon in ICONS):
        subprocess.run([sys.executable, script, out], check=True)


def with_build_line(html, build):
    text = html.decode("utf-8")
    if not BUILD_LINE.search(text):
        sys.exit("package-build: index.html has no <script id=\"pd-build\"> line (web/shell.html)")
    line = "window.pdBuild = " + json.dumps(build, sort_keys=True) + ";" if build else ""
    return BUILD_LINE.sub(lambda match: match.group(1) + line + match.group(2), text).encode("utf-8")


def inline_scripts(html):
    def contents(match):
        with open(os.path.join(HERE, match.group(1)), encoding="utf-8") as file:
            return "<script>\n" + file.read() + "</script>"
    return INLINE.sub(contents, html.decode("utf-8")).encode("utf-8")


def compress(out, name):
    source = os.path.join(out, name)
    if newer(source, source + ".gz"):
        with open(source + ".gz", "wb") as target:
            target.write(gzip.compress(read(source), compresslevel=9, mtime=0))
    brotli = shutil.which("brotli")
    if brotli and newer(source, source + ".br"):
        subprocess.run([brotli, "--best", "--force", "--no-copy-stat", "--output=" + source + ".br", source],
                       check=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: package-build.py OUT_DIR [PUBLIC_URL]")
    out = sys.argv[1]
    public_url = sys.argv[2] if len(sys.argv) == 3 else ""
    make_icons(out)
    shutil.copyfile(os.path.join(HERE, "pwa", MANIFEST), os.path.join(out, MANIFEST))
    worker = read(os.path.join(HERE, "pwa", "sw.js")).decode("utf-8")

    html_path = os.path.join(out, "index.html")
    bare_html = with_build_line(inline_scripts(read(html_path)), None)
    shipped = LOADED + [MANIFEST] + ICONS
    version = hashlib.sha256()
    for part in [bare_html, worker.encode("utf-8"), public_url.encode("utf-8")] + \
            [read(os.path.join(out, name)) for name in shipped]:
        version.update(hashlib.sha256(part).digest())
    build = {"version": version.hexdigest()[:16], "publicUrl": public_url,
             "sizes": {name: os.path.getsize(os.path.join(out, name)) for name in LOADED}}
    html = with_build_line(bare_html, build)
    write_if_changed(html_path, html)

    digests = {"index.html": hashlib.sha256(html).hexdigest()}
    for name in shipped:
        digests[name] = hashlib.sha256(read(os.path.join(out, name))).hexdigest()
    worker = worker.replace("@PD_VERSION@", build["version"])
    worker = worker.replace("@PD_FILES@", json.dumps(digests, indent=2, sort_keys=True))
    write_if_changed(os.path.join(out, "sw.js"), worker.encode("utf-8"))

    for name in ["index.html", "sw.js"] + LOADED + [MANIFEST]:
        compress(out, name)
    print("browser build " + build["version"] + " packaged in " + out)


if __name__ == "__main__":
    main()

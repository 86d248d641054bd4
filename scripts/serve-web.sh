#!/usr/bin/env bash
# Serves the browser build (build-web/, from scripts/build-web.sh) on this machine only:
# http://127.0.0.1:${PD_WEB_PORT:-8417}/ . The port is part of where a browser keeps the saves,
# so it stays the same from run to run. PD_WEB_DIR serves another folder of the same make (the
# browser test's altered copies). A file goes out as its brotli or gzip copy (written by
# the build) to a browser that takes that encoding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${PD_WEB_PORT:-8417}"
folder="${PD_WEB_DIR:-$root/build-web}"
[ -f "$folder/index.html" ] || { echo "no browser build in $folder: run scripts/build-web.sh" >&2; exit 1; }
echo "serving $folder on http://127.0.0.1:$port/"
exec python3 - "$folder" "$port" <<'PY'
import functools, http.server, os, sys
folder, port = sys.argv[1], int(sys.argv[2])

def accepted_encodings(header):
    taken = set()
    for part in (header or "").split(","):
        name, _, parameters = part.strip().partition(";")
        if parameters.strip().replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            taken.add(name.strip().lower())
    return taken

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            copy = path + suffix
            # A copy older than its file is out of date: the file itself goes instead.
            if encoding in taken and os.path.isfile(path) and os.path.isfile(copy) and \
                    os.path.getmtime(copy) >= os.path.getmtime(path):
                body = open(copy, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return body
        return super().send_head()
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", port),
    functools.partial(Handler, directory=folder)).serve_forever()
PY

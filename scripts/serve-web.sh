#!/usr/bin/env bash
# Serves the browser build (build-web/, from scripts/build-web.sh) on this machine only:
# http://127.0.0.1:${PD_WEB_PORT:-8417}/ . The port is part of where a browser keeps the saves,
# so it stays the same from run to run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${PD_WEB_PORT:-8417}"
[ -f "$root/build-web/index.html" ] || { echo "no browser build: run scripts/build-web.sh" >&2; exit 1; }
echo "serving $root/build-web on http://127.0.0.1:$port/"
exec python3 - "$root/build-web" "$port" <<'PY'
import functools, http.server, sys
folder, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", port),
    functools.partial(Handler, directory=folder)).serve_forever()
PY

# Sourced by scripts/test-web.sh and scripts/bench-web.sh: serves build-web on 127.0.0.1:$1
# for as long as the calling script runs, and returns once the page answers. A port another
# server already answers on is refused: the run would test that server's build, not this one.
if curl -s -o /dev/null "http://127.0.0.1:$1/"; then
  echo "another server answers on port $1 (another test or bench run?): give this run its own port" >&2
  exit 1
fi
PD_WEB_PORT="$1" bash "$root/scripts/serve-web.sh" >/dev/null &
web_server=$!
trap 'kill "$web_server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$1/index.html" && break
  sleep 0.1
done
kill -0 "$web_server" 2>/dev/null || { echo "the page server on port $1 did not start" >&2; exit 1; }

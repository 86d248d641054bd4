# Sourced by scripts/test-web.sh and scripts/bench-web.sh: serves build-web on 127.0.0.1:$1
# for as long as the calling script runs, and returns once the page answers.
PD_WEB_PORT="$1" bash "$root/scripts/serve-web.sh" >/dev/null &
web_server=$!
trap 'kill "$web_server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$1/index.html" && break
  sleep 0.1
done

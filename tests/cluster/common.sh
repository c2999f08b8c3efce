# Shared by the cluster tests: checks and their tally, waiting, free ports,
# the cohort, and stopping the daemons a test started.

passed=0
failed=0

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# check DESCRIPTION COMMAND...: runs the command and counts it.
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}

summary() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" = 0 ]
}

# waitfor SECONDS COMMAND...: until the command succeeds, at most so long.
waitfor() {
  local end=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# COUNT ports on the loopback interface that nothing listens on now.
freeports() {
  python3 -c '
import socket, sys
held = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    held.append(s)
print(" ".join(str(s.getsockname()[1]) for s in held))' "$1"
}

# Stops the processes by id: TERM, then KILL after 10 s; waits for each.
stopdaemons() {
  local pid
  for pid in "$@"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# cohort DIR: copies of the shared recordings in DIR, and DIR/list naming
# them (relative to DIR's parent). Ends the test, passed, without them.
cohort() {
  local data="$repo/../shared/data" name
  if ! ls "$data"/*.txt >/dev/null 2>&1; then
    echo "skipped: the shared recordings are not beside the repository ($data)"
    exit 0
  fi
  mkdir -p "$1"
  : > "$1/list"
  for name in "$data"/*.txt; do
    cp "$name" "$1/"
    echo "$(basename "$1")/$(basename "$name")" >> "$1/list"
  done
}

# readmeshows FILE: the README shows the file as it is.
readmeshows() {
  python3 -c 'import sys; sys.exit(open(sys.argv[2]).read() not in open(sys.argv[1]).read())' "$repo/README.md" "$1"
}

#!/bin/sh
# Ctrl-C (SIGINT) during a long velmora_scan stops it with the error
# velmora:interrupted, soon after the signal; another signal (a child's end)
# does not. Run from the repository with the gateway built.
set -eu
cd "$(dirname "$0")/../../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/scan.m" <<OCTAVE
addpath('bindings/octave');
rr = 0.8 + 0.05 * sin ((1:100000)' / 7) + 0.02 * cos ((1:100000)' / 3);
fclose (fopen ('$work/ready', 'w'));
tic;
try
  velmora_scan (rr, 'scales', '10:1000:400', 'step', 0.02);
  printf ('finished %.1f\n', toc);
catch failure
  printf ('%s %.1f\n', failure.identifier, toc);
end
OCTAVE

# Sends the signals to octave-cli once the scan has started, and prints what
# the script printed.
run_with() {
  rm -f "$work/ready"
  octave-cli --no-gui "$work/scan.m" >"$work/out" 2>/dev/null &
  child=$!
  while [ ! -e "$work/ready" ] && kill -0 "$child" 2>/dev/null; do sleep 0.1; done
  sleep 0.5
  for signal in "$@"; do
    kill -"$signal" "$child"
    sleep 0.5
  done
  wait "$child" || true
  cat "$work/out"
}

outcome=$(run_with CHLD INT)
case "$outcome" in
  "velmora:interrupted "*) ;;
  *) echo "FAILED: after SIGCHLD and SIGINT the scan printed '$outcome', not velmora:interrupted" >&2; exit 1 ;;
esac
# Stopped within seconds of the signal, long before the scan's end.
seconds=${outcome#velmora:interrupted }
if [ "${seconds%.*}" -ge 10 ]; then
  echo "FAILED: the scan stopped only after $seconds s" >&2
  exit 1
fi
echo "Octave gateway: SIGINT stopped velmora_scan after $seconds s; SIGCHLD did not"

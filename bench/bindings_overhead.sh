#!/bin/sh
# What a call from R and from Octave adds to the analysis: the same short
# analysis (600 intervals at 10 s) timed from C, R and Octave, and the call
# that only crosses the interface (the defaults). Needs the optimised build
# in build/, the R package installed (R_LIBS) and the Octave gateway built.
#
#   bench/bindings_overhead.sh [CALLS]
set -eu
cd "$(dirname "$0")/.."
calls=${1:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
libraries=$(tr '\n' ' ' <build/velmora-capi-libs.txt)
# shellcheck disable=SC2086
cc -O2 -Iinclude bench/capi_calls.c -Wl,--start-group $libraries -Wl,--end-group -lstdc++ -lm -pthread \
  -o "$work/capi_calls"
"$work/capi_calls" "$calls"

Rscript -e "
rr <- 0.8 + 0.05 * sin(0:599 / 7) + 0.02 * cos(0:599 / 3)
n <- $calls
t <- system.time(for (i in seq_len(n)) velmora::analyse(rr, scale = 10))[['elapsed']]
cat(sprintf('R analyse\t%.1f us per call\n', 1e6 * t / n))
t <- system.time(for (i in seq_len(n)) velmora:::velmora_call('defaults'))[['elapsed']]
cat(sprintf('R defaults\t%.1f us per call\n', 1e6 * t / n))
"

octave-cli --no-gui --eval "
addpath('bindings/octave');
rr = 0.8 + 0.05 * sin((0:599)' / 7) + 0.02 * cos((0:599)' / 3);
n = $calls;
tic; for i = 1:n, velmora_analyse(rr, 'scale', 10); end; t = toc;
printf('Octave analyse\t%.1f us per call\n', 1e6 * t / n);
tic; for i = 1:n, velmora_mex('defaults'); end; t = toc;
printf('Octave defaults\t%.1f us per call\n', 1e6 * t / n);
" 2>&1 | grep -v 'ignoring const execution_exception'

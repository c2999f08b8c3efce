"""Ctrl-C during a long call raises KeyboardInterrupt within about a second,
with the module's threads stopped and the module usable afterwards."""

import os
import signal
import subprocess
import sys
import time

CHILD = r"""
import sys, threading, time
import numpy, velmora

# About 70 hours of beats on a fine grid at many scales: minutes of work.
rng = numpy.random.default_rng(7)
rr = 0.8 + 0.05 * numpy.sin(numpy.arange(300000) * 0.01) + rng.normal(0, 0.02, 300000)
call = sys.argv[1]
print("ready", flush=True)
try:
    if call == "scan":
        velmora.scan(rr, "2:5000:2000", step=0.05)
    else:
        velmora.analyse(rr, scale=20, step=0.05, order=30, method="svd")
except KeyboardInterrupt:
    print("interrupted", flush=True)
    print("threads", threading.active_count(), flush=True)
    # The module goes on working after the interrupt.
    print("lambda", velmora.analyse(rr[:2000], scale=25).lambda_ > 0, flush=True)
    sys.exit(0)
print("finished", flush=True)
"""


def interrupt(call):
    child = subprocess.Popen([sys.executable, "-c", CHILD, call], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ))
    try:
        assert child.stdout.readline() == "ready\n"
        time.sleep(1.5)  # into the long call
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, _ = child.communicate(timeout=60)
        return out, time.monotonic() - sent
    finally:
        child.kill()


def test_ctrl_c_stops_a_long_scan_between_and_within_scales():
    for call in ("scan", "analyse"):
        out, seconds = interrupt(call)
        assert out.splitlines() == ["interrupted", "threads 1", "lambda True"], call
        assert seconds < 5, f"{call}: KeyboardInterrupt came {seconds:.1f} s after SIGINT"

"""Recordings analysed side by side in threads (the computation runs without
the global interpreter lock) give what they give one after another."""

from concurrent.futures import ThreadPoolExecutor

import numpy

import velmora

NAMES = ["nsr040_rr_secs.txt", "chf208_rr_secs.txt", "healthy000_secs.txt", "chf214_rr_secs.txt"]


def outcome(intervals, options):
    result = velmora.analyse(intervals, **options)
    return result.sd, result.lambda_, result.increments, result.hist, result.model


def test_threads_give_the_serial_results(recording):
    # Two option sets per recording, so that threads run different settings
    # at the same time; a failing analysis among them stays its own.
    jobs = [(recording(name), options) for name in NAMES for options in ({}, dict(scale=63, method="svd"))]
    jobs.append((recording(NAMES[0])[:200], dict(scale=1000)))

    def run(job):
        try:
            return outcome(*job)
        except velmora.Error as error:
            return str(error)

    serial = [run(job) for job in jobs]
    with ThreadPoolExecutor(max_workers=4) as pool:
        threaded = list(pool.map(run, jobs))

    assert serial[-1] == "The data length is not enough!"
    for alone, together in zip(serial, threaded):
        if isinstance(alone, str):
            assert together == alone
            continue
        assert alone[:2] == together[:2]
        for a, b in zip(alone[2:], together[2:]):
            assert numpy.array_equal(a, b)

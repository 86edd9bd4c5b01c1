"""Ctrl+C stops a long computation through the core's stop token."""
import os
import signal
import threading
import time

import pytest

import addition_chains as ac


def test_sigint_stops_a_long_lengths():
    # The signal comes while lengths(2**20) runs (minutes of work); the call must end with
    # KeyboardInterrupt. A stop that never comes is caught by the test's own timeout, not timed here.
    timer = threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            ac.lengths(2**20)
    finally:
        timer.cancel()
    assert ac.length(127) == 10   # the module works on after the stop


def test_other_threads_run_while_a_search_runs():
    # The GIL is released during the search: a Python thread counts meanwhile.
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        ac.exact_table(120)
    finally:
        stop.set()
        ticker.join()
    assert len(ticks) > 1

"""Ctrl+C stops a long computation through the core's stop token."""
import os
import signal
import threading
import time

import numpy as np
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


def test_ctrl_c_in_lengths_keeps_the_finished_part(a003313):
    # The signal is sent from the progress report once 100 rows are done, so it comes while the
    # search runs, whatever the machine's speed.
    reports = []

    def progress(done, total):
        reports.append((done, total))
        if done >= 100:
            os.kill(os.getpid(), signal.SIGINT)

    with pytest.raises(ac.LengthsInterrupted) as stopped:
        ac.lengths(2**22, progress=progress)
    assert isinstance(stopped.value, KeyboardInterrupt)
    partial = stopped.value.partial
    assert partial.dtype == np.int32
    last = len(partial) - 1
    assert last >= 100 and last < 2**22
    assert partial[0] == 0
    assert partial[1:101].tolist() == a003313
    # Every row finished is whole and right: the same as a full run up to there.
    assert np.array_equal(partial[: min(last, 5000) + 1], ac.lengths(min(last, 5000)))
    assert all(total == 2**22 for _, total in reports)
    assert [done for done, _ in reports] == sorted(done for done, _ in reports)
    assert ac.length(127) == 10


def test_progress_ends_at_the_whole():
    reports = []
    values = ac.lengths(3000, progress=lambda done, total: reports.append((done, total)))
    assert reports[-1] == (3000, 3000)
    assert len(values) == 3001


def test_an_error_in_progress_stops_the_search_and_comes_through():
    def progress(done, total):
        raise ZeroDivisionError("from progress")

    with pytest.raises(ZeroDivisionError, match="from progress"):
        ac.lengths(2**22, progress=progress)
    assert ac.length(127) == 10

"""Threads that call the module at once get the answers that one thread gets."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import addition_chains as ac

CALLS = [
    ("length", lambda: [ac.length(n) for n in range(150, 200)]),
    ("count", lambda: [ac.count_shortest(m, 60) for m in range(1, 60, 7)]),
    ("chains", lambda: list(ac.shortest_chains(5, 57))),
    ("build", lambda: ac.Tables.build(120).high.tolist()),
    ("build small", lambda: ac.Tables.build(40).codes.tolist()),
    ("query", lambda: [ac.Tables.build(90).chain(m, 89) for m in (3, 17, 44)]),
    ("exact", lambda: ac.exact_table(60).LL.tolist()),
    ("lengths", lambda: ac.lengths(500).tolist()),
]


def test_threads_at_once_give_the_same_answers():
    alone = {name: call() for name, call in CALLS}
    with ThreadPoolExecutor(max_workers=8) as pool:
        futures = [(name, pool.submit(call)) for _ in range(3) for name, call in CALLS]
        for name, future in futures:
            assert future.result() == alone[name], name


def test_a_table_read_while_another_builds_is_unchanged(tmp_path):
    small = ac.Tables.build(30)
    small.write(tmp_path / "small.dat")
    with ThreadPoolExecutor(max_workers=4) as pool:
        reads = [pool.submit(ac.Tables.read, tmp_path / "small.dat") for _ in range(6)]
        builds = [pool.submit(ac.Tables.build, 200) for _ in range(2)]
        for read in reads:
            assert np.array_equal(read.result().high, small.high)
        for build in builds:
            assert build.result().size == 200

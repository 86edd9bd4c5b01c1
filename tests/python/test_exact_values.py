"""The exact searches against published values and against the definition of a chain."""
import warnings

import numpy as np
import pytest

import addition_chains as ac


def is_addition_chain(chain):
    if not chain or chain[0] != 1 or any(a >= b for a, b in zip(chain, chain[1:])):
        return False
    return all(any(x - a in chain[: i] for a in chain[:i]) for i, x in enumerate(chain) if i > 0)


def test_length_is_a003313(a003313):
    assert len(a003313) == 100
    assert [ac.length(n) for n in range(1, 101)] == a003313


def test_star_length_equals_length_below_100(a003313):
    # l*(n) first exceeds L(n) at n = 12509.
    assert [ac.star_length(n) for n in range(1, 101)] == a003313


def test_lengths_is_a003313(a003313):
    values = ac.lengths(100)
    assert isinstance(values, np.ndarray)
    assert values.dtype == np.int32
    assert values.shape == (101,)
    assert values[0] == 0   # no chain ends in 0
    assert values[1:].tolist() == a003313


def test_lengths_is_indexed_as_the_tables_are():
    tables = ac.Tables.build(60)
    values = ac.lengths(60)
    assert values.shape == tables.L.shape
    assert np.array_equal(values, tables.L)
    assert values[12] == ac.length(12) == 4


def test_count_shortest_from_one_is_a079300(a079300):
    assert len(a079300) == 75
    assert [ac.count_shortest(1, n) for n in range(2, 76)] == a079300[1:]


@pytest.mark.parametrize(
    "n, through",
    [(1, ()), (2, ()), (71, ()), (127, ()), (191, (3,)), (200, (7, 13)), (248, {5, 100}), (31, [17, 1, 31])],
)
def test_shortest_chain_is_a_chain_through_its_numbers(n, through):
    chain = ac.shortest_chain(n, through)
    assert isinstance(chain, tuple)
    assert is_addition_chain(chain)
    assert chain[-1] == n
    assert set(through) <= set(chain)
    if not through:
        assert len(chain) - 1 == ac.length(n)


@pytest.mark.parametrize("m, n, count", [(17, 31, 5), (1, 7, 5), (3, 17, 23)])
def test_shortest_chains_lists_every_counted_chain_in_order(m, n, count):
    assert ac.count_shortest(m, n) == count
    chains = list(ac.shortest_chains(m, n))
    assert len(chains) == count
    assert chains == sorted(chains)
    assert len(set(chains)) == count
    for chain in chains:
        assert is_addition_chain(chain) and chain[-1] == n and m in chain
        assert len(chain) - 1 == len(chains[0]) - 1


def test_shortest_chains_limit_gives_the_first_ones():
    every = list(ac.shortest_chains(3, 17))
    assert list(ac.shortest_chains(3, 17, limit=4)) == every[:4]
    assert list(ac.shortest_chains(3, 17, limit=0)) == []
    assert list(ac.shortest_chains(17, 31)) == [
        (1, 2, 3, 4, 7, 14, 17, 31),
        (1, 2, 3, 5, 7, 14, 17, 31),
        (1, 2, 3, 6, 7, 14, 17, 31),
        (1, 2, 3, 6, 8, 14, 17, 31),
        (1, 2, 3, 6, 12, 14, 17, 31),
    ]


@pytest.mark.parametrize("m, n", [(3, 1000), (250, 1001), (7, 4097)])
def test_shortest_chains_beyond_the_tables_lists_every_counted_chain(m, n):
    count = ac.count_shortest(m, n)
    chains = list(ac.shortest_chains(m, n))
    assert len(chains) == count
    assert chains == sorted(chains)
    assert len(set(chains)) == count
    length = len(chains[0]) - 1
    assert length == len(ac.shortest_chain(n, (m,))) - 1
    for chain in chains:
        assert is_addition_chain(chain) and chain[-1] == n and m in chain and len(chain) - 1 == length


def test_the_28_shortest_chains_of_12509():
    chains = list(ac.shortest_chains(1, 12509))
    assert len(chains) == 28 and all(len(chain) == 18 for chain in chains)
    assert chains == sorted(set(chains))


def test_a_limit_beyond_the_tables_gives_the_first_ones():
    every = list(ac.shortest_chains(3, 1000))
    assert len(every) > 5
    assert list(ac.shortest_chains(3, 1000, limit=5)) == every[:5]
    assert list(ac.shortest_chains(3, 1000, limit=0)) == []


def test_a_chain_beyond_the_search_is_not_called_shortest():
    # Through 2..60 every chain for 2^32 - 1 is longer than the 64 steps the search goes to.
    through = tuple(range(2, 61))
    with pytest.warns(UserWarning, match="not proven shortest"):
        chain = ac.shortest_chain(4294967295, through)
    assert is_addition_chain(chain) and chain[-1] == 4294967295 and set(through) <= set(chain)
    assert 64 < len(chain) - 1 < 113
    # A proven answer warns of nothing.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert len(ac.shortest_chain(100, (7, 33))) - 1 == 10

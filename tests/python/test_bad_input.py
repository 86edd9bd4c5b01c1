"""Bad arguments raise ValueError with the core's message and leave the interpreter running."""
import re

import pytest

import addition_chains as ac


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: ac.length(0), "n must be between 1 and 4294967295."),
        (lambda: ac.length(-5), "n must be between 1 and 4294967295."),
        (lambda: ac.length(2**32), "n must be between 1 and 4294967295."),
        (lambda: ac.star_length(0), "n must be between 1 and 4294967295."),
        (lambda: ac.shortest_chain(0), "n must be between 1 and 4294967295."),
        (lambda: ac.shortest_chain(10, (-1,)), "Every number the chain passes through must be between 1 and n (10)."),
        (lambda: ac.shortest_chain(10, (3, 11)), "Every number the chain passes through must be between 1 and n (10)."),
        (lambda: ac.count_shortest(3, 2**32), "n must be between 1 and 4294967295."),
        (lambda: ac.lengths(0), "N must be between 1 and 4194304."),
        (lambda: ac.lengths(2**22 + 1), "N must be between 1 and 4194304."),
        (lambda: ac.count_shortest(5, 5), "M must be smaller than N."),
        (lambda: ac.count_shortest(0, 5), "m must be between 1 and 4294967295."),
        (lambda: ac.shortest_chains(3, 249), "n must be between 2 and 248."),
        (lambda: ac.shortest_chains(9, 7), "M must be smaller than N."),
        (lambda: ac.shortest_chains(3, 17, limit=-1), "limit must be between 0 and 9223372036854775807."),
        (lambda: ac.Tables.build(0), "size must be between 1 and 248."),
        (lambda: ac.Tables.build(249), "size must be between 1 and 248."),
        (lambda: ac.exact_table(249), "size must be between 1 and 248."),
        (lambda: ac.Tables.build(20).chain(3, 21), "The table must be made larger!"),
        (lambda: ac.Tables.build(20).chain(9, 9), "M must be smaller than N."),
        (lambda: ac.Tables.build(20).chain(0, 9), "m must be between 1 and 248."),
    ],
)
def test_refusals_carry_the_message(call, message):
    with pytest.raises(ValueError, match="^" + re.escape(message) + "$"):
        call()
    assert ac.length(7) == 4   # still alive


def test_the_version_is_the_programs(run_cli):
    assert run_cli("--version").strip() == "addition-chains-cli " + ac.__version__


def test_everything_has_a_docstring():
    names = [name for name in ac.__all__ if name != "__version__"]
    for name in names:
        assert getattr(ac, name).__doc__, name
    for owner in (ac.Tables, ac.ExactTable):
        for name, member in vars(owner).items():
            if not name.startswith("_"):
                assert member.__doc__, f"{owner.__name__}.{name}"

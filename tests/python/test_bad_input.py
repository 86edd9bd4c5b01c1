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
        # Python ints beyond 64 bits are numbers like any other, refused by the same range check.
        (lambda: ac.length(2**64), "n must be between 1 and 4294967295."),
        (lambda: ac.length(-(2**70)), "n must be between 1 and 4294967295."),
        (lambda: ac.star_length(2**100), "n must be between 1 and 4294967295."),
        (lambda: ac.count_shortest(3, 2**64), "n must be between 1 and 4294967295."),
        (lambda: ac.count_shortest(2**64, 2**65), "m must be between 1 and 4294967295."),
        (lambda: ac.shortest_chain(10, (2**64,)), "Every number the chain passes through must be between 1 and n (10)."),
        (lambda: ac.shortest_chain(2**64, (3,)), "n must be between 1 and 4294967295."),
        (lambda: ac.lengths(2**64), "N must be between 1 and 4194304."),
        (lambda: ac.shortest_chains(3, 2**64), "n must be between 2 and 4294967295."),
        (lambda: ac.Tables.build(2**64), "size must be between 1 and 248."),
        (lambda: ac.Tables.build(20).chain(3, 2**64), "n must be between 1 and 248."),
        (lambda: ac.exact_table(-(2**64)), "size must be between 1 and 248."),
        # A text for `through` is read as the command line and the windows read it.
        (lambda: ac.shortest_chain(100, "3,,5"), "Through takes whole numbers separated by commas, for example 3, 5, 11."),
        (lambda: ac.shortest_chain(100, "three"), "Through takes whole numbers separated by commas, for example 3, 5, 11."),
        (lambda: ac.shortest_chain(100, "3, -5"), "Through takes whole numbers separated by commas, for example 3, 5, 11."),
        (lambda: ac.shortest_chain(100, " 50, 101"), "Every number the chain passes through must be between 1 and n (100)."),
        (lambda: ac.lengths(0), "N must be between 1 and 4194304."),
        (lambda: ac.lengths(2**22 + 1), "N must be between 1 and 4194304."),
        (lambda: ac.count_shortest(5, 5), "M must be smaller than N."),
        (lambda: ac.count_shortest(0, 5), "m must be between 1 and 4294967295."),
        (lambda: ac.shortest_chains(3, 2**32), "n must be between 2 and 4294967295."),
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


@pytest.mark.parametrize(
    "call",
    [
        lambda: ac.length(7.0),
        lambda: ac.length("7"),
        lambda: ac.count_shortest(3, None),
        lambda: ac.shortest_chain(10, (3.5,)),
        lambda: ac.shortest_chain(10, ("3",)),
    ],
)
def test_what_is_no_whole_number_is_a_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_numbers_of_every_integer_kind_are_taken():
    numpy = pytest.importorskip("numpy")
    assert ac.length(numpy.int64(127)) == ac.length(127) == ac.length(True + 126) == 10
    assert ac.count_shortest(numpy.uint32(3), numpy.int16(17)) == 23
    assert ac.shortest_chain(17, numpy.array([3])) == ac.shortest_chain(17, (3,))


@pytest.mark.parametrize("text", ["3, 5", " 3 ,5 ", "3,5", "\t3,\t5\t"])
def test_through_as_text_is_the_list_of_its_numbers(text):
    assert ac.shortest_chain(100, text) == ac.shortest_chain(100, (3, 5))


@pytest.mark.parametrize("text", ["", "  "])
def test_an_empty_through_text_is_no_number(text):
    assert ac.shortest_chain(100, text) == ac.shortest_chain(100)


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

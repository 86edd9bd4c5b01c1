"""Tables: the windows' tables, their file and their chain query, checked against the command line."""
import re

import numpy as np
import pytest

import addition_chains as ac


def parse_listing(text):
    """Section 1 (LLHigh - L) and section 2 (the codes, as listed) of a table listing."""
    lines = text.splitlines()
    first = lines.index("-----------------------") + 1
    chain_heading = lines.index("---   Chain Data    ---")
    differences, lengths, codes = {}, {}, {}
    for line in lines[first : chain_heading - 1]:
        n, length = int(line[0:3]), int(line[5:8])
        lengths[n] = length
        differences[n] = line[9:].replace(" ", "")
    for line in lines[chain_heading + 4 :]:
        if line.startswith("---"):
            break
        n = int(line[0:3])
        codes[n] = line[9:].split(".")[:-1]
    return lengths, differences, codes


def listed_code(code):
    """A code as the listing shows it: right-aligned in two columns, a longer one keeps its last two."""
    return (" " + str(code))[-2:]


@pytest.fixture(scope="module")
def built():
    return ac.Tables.build(248)


def test_build_arrays_are_what_the_command_line_lists(built, run_cli, tmp_path):
    run_cli("table", "248", "-o", str(tmp_path / "cli.dat"))
    lengths, differences, codes = parse_listing(run_cli("list", str(tmp_path / "cli.dat")))
    assert built.size == 248
    assert built.L.shape == (249,) and built.codes.shape == (249, 249)
    assert sorted(lengths) == list(range(1, 249))
    for n in range(1, 249):
        assert built.L[n] == lengths[n]
        assert "".join(str(built.high[m, n] - built.L[n]) for m in range(1, n)) == differences[n], n
        assert [listed_code(built.codes[m, n]) for m in range(1, n + 1)] == codes[n], n
    # The reader stores the bounds it derives in both tables.
    assert np.array_equal(built.low[1:, 1:][np.triu_indices(248, 1)] > 0, np.ones(248 * 247 // 2, bool))


def test_written_file_is_the_command_lines_and_reads_back_byte_identical(built, run_cli, tmp_path):
    built.write(tmp_path / "module.dat")
    run_cli("table", "248", "-o", str(tmp_path / "cli.dat"))
    assert (tmp_path / "module.dat").read_bytes() == (tmp_path / "cli.dat").read_bytes()
    again = ac.Tables.read(str(tmp_path / "module.dat"))
    again.write(tmp_path / "again.dat")
    assert (tmp_path / "again.dat").read_bytes() == (tmp_path / "module.dat").read_bytes()
    assert np.array_equal(again.L, built.L) and np.array_equal(again.high, built.high)
    assert np.array_equal(again.codes, built.codes)


def test_arrays_are_read_only_views(built):
    with pytest.raises(ValueError):
        built.L[3] = 7
    assert built.L[3] == 2


SMALL = b"7\r\n1 >0 > >@\r\n2 >1 > >@@\r\n3 >2 > >@@@\r\n4 >2 > >@@@@\r\n5 >3 > >@@@@@\r\n6 >3 >0 >@@@@@@\r\n7 >4 >00 >@@@@@@@\r\n"


@pytest.mark.parametrize(
    "damage, message",
    [
        # The reader's message, then what it means in plain words.
        ((b"5 >3 > >", b"5 A3 > >"),
         "2:Wrong structure at 5, #65 instead of <space> (row 5 has 'A' where the \" >\" after its row number belongs)"),
        ((b"4 >2 > >", b"9 >2 > >"),
         "1:Wrong structure at 4, 9 instead of 4 (the line holds row 9 where row 4 belongs; the rows run 1, 2, 3, ... "
         "in order)"),
        ((b"6 >3 >0 >", b"6 >3 x0 >"),
         "3:Wrong structure at 6, #120 instead of <space> (row 6 has 'x' where the \" >\" after L(6) belongs)"),
        ((b"7 >4 >00 >", b"7 >4 >00 x"),
         "4:Wrong structure at 7, #120 instead of <space> (row 7 has 'x' where the \" >\" after its differences belongs)"),
        ((b"7 >4 >00 >@@@@@@@\r\n", b""), "1:Wrong structure at 7, 0 instead of 7 (the file ends before row 7 of 7)"),
        ((b"7 >4 >00 >@@@@@@@\r\n", b"7 >4"), "3:Wrong structure at 7, #26 instead of <space> (the file ends within row 7)"),
        ((b"7\r\n", b"249\r\n"), "The table file holds 249 rows, more than the limit of 248."),
    ],
)
def test_damaged_file_raises_the_readers_message(tmp_path, damage, message):
    path = tmp_path / "damaged.dat"
    assert damage[0] in SMALL
    path.write_bytes(SMALL.replace(*damage))
    with pytest.raises(ac.TableFileError, match="^" + re.escape(message) + "$"):
        ac.Tables.read(path)


def test_the_sample_file_reads(tmp_path):
    (tmp_path / "addition.dat").write_bytes(SMALL)
    tables = ac.Tables.read(tmp_path / "addition.dat")
    assert tables.size == 7 and tables.L.tolist() == [0, 0, 1, 2, 2, 3, 3, 4]


def test_file_failures_raise_os_errors(tmp_path):
    with pytest.raises(FileNotFoundError, match="missing.dat: File not found$"):
        ac.Tables.read(tmp_path / "missing.dat")
    (tmp_path / "bad.dat").write_bytes(b"7x\r\n")
    with pytest.raises(OSError, match="bad.dat: Invalid numeric input$"):
        ac.Tables.read(tmp_path / "bad.dat")
    with pytest.raises(OSError, match="File not found$"):
        ac.Tables.build(7).write(tmp_path / "no such folder" / "addition.dat")


def test_a_refused_reading_raises_and_leaves_the_file(tmp_path):
    # A difference of 10 can't be one digit: the reader refuses the line where it stands, and
    # the file it refused is left as it was.
    wide = SMALL.replace(b"7 >4 >00 >", b"7 >4 >0: >")
    path = tmp_path / "wide.dat"
    path.write_bytes(wide)
    with pytest.raises(ac.TableFileError, match="^5:Wrong structure at 7, #58 instead of a digit among the differences$"):
        ac.Tables.read(path)
    assert path.read_bytes() == wide


@pytest.mark.parametrize("m, n", [(3, 17), (4, 43), (1, 127), (100, 248)])
def test_chain_is_the_command_lines(built, run_cli, tmp_path, m, n):
    built.write(tmp_path / "addition.dat")
    chain_line, length_line = run_cli("chain", str(m), str(n), "--file", str(tmp_path / "addition.dat")).splitlines()[:2]
    chain, length = built.chain(m, n)
    assert "(" + ",".join(map(str, chain)) + ")" == chain_line
    assert length == int(length_line) == len(chain) - 1


def test_exact_table_is_the_stored_pair_table(pair_lengths_file):
    exact = ac.exact_table(248)
    assert exact.size == 248 and exact.LL.shape == (249, 249)
    rows = [line.split(" ") for line in pair_lengths_file.read_text().splitlines()]
    assert [int(row[0]) for row in rows] == list(range(1, 249))
    for n_text, length_text, extras in rows:
        n, length = int(n_text), int(length_text)
        assert exact.L[n] == length
        assert "".join(str(exact.LL[m, n] - length) for m in range(1, n)) == extras, n

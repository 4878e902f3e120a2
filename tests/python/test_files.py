"""Every format loads and saves through the module as through the command line."""

import pytest

import mirewick

C17 = "iscas/c17.bench"


@pytest.mark.parametrize("extension", ["blif", "mblif", "bench", "dot", "vhd", "cnf"])
def test_network_saves_in_every_format(benchmarks, tmp_path, extension):
    network = mirewick.load(benchmarks / C17)
    target = tmp_path / f"c17.{extension}"
    mirewick.save(network, target)
    assert target.stat().st_size > 0
    if extension in ("blif", "bench"):
        again = mirewick.load(target)
        assert again.GetOutputNames() == network.GetOutputNames()
        for vector in ("00000", "10101", "11111", "01110"):
            assert again.Simulate(vector) == network.Simulate(vector)


@pytest.mark.parametrize(
    "relative, kind",
    [(C17, mirewick.Network), ("epfl/adder.blif", mirewick.Network), ("mcnc-pla/b12.pla", mirewick.PLA)],
)
def test_load_picks_the_reader_by_extension(benchmarks, relative, kind):
    assert isinstance(mirewick.load(benchmarks / relative), kind)


def test_aiger_esop_and_cnf_files_load(tmp_path):
    (tmp_path / "and.aag").write_text("aag 3 2 0 1 1\n2\n4\n6\n6 2 4\n")
    (tmp_path / "x.pla").write_text(".i 2\n.o 1\n.type esop\n1- 1\n-1 1\n.e\n")
    (tmp_path / "f.cnf").write_text("p cnf 2 2\n1 -2 0\n2 0\n")
    assert mirewick.load(tmp_path / "and.aag").Simulate("11") == "1"
    assert mirewick.load(tmp_path / "x.pla").Simulate("11") == "0"
    clauses = mirewick.load(tmp_path / "f.cnf")
    assert isinstance(clauses, mirewick.SoPLA) and clauses.getCubeCount() == 2


def test_pla_round_trip_and_complement(benchmarks, tmp_path):
    cover = mirewick.load(benchmarks / "mcnc-pla/b12.pla")
    mirewick.save(cover, tmp_path / "b12.pla")
    again = mirewick.load(tmp_path / "b12.pla")
    assert again.getRows() == cover.getRows()
    complement = cover.Complement()
    assert complement.getNumOutputs() == cover.getNumOutputs()


def test_parse_error_names_file_line_and_text(tmp_path):
    bad = tmp_path / "bad.pla"
    bad.write_text(".i 2\n.o 1\n1x 1\n.e\n")
    with pytest.raises(mirewick.ParseError) as caught:
        mirewick.load(bad)
    assert caught.value.filename == str(bad)
    assert caught.value.line == 3
    assert caught.value.text == "1x 1"
    assert isinstance(caught.value, mirewick.IOException)


def test_missing_file_and_unknown_format(tmp_path):
    with pytest.raises(mirewick.IOException, match="Cannot open file"):
        mirewick.load(tmp_path / "missing.blif")
    with pytest.raises(ValueError, match="unknown format 'xyz'"):
        mirewick.load(tmp_path / "circuit.xyz")


def test_mapped_netlist_needs_its_gate_library(tmp_path):
    (tmp_path / "lib.genlib").write_text(
        "GATE zero 0 Y=CONST0;\nGATE nand2 2 Y=!(A*B); PIN * INV 1 999 1 0 1 0\n")
    (tmp_path / "m.blif").write_text(
        ".model m\n.inputs a b\n.outputs y\n.gate nand2 A=a B=b Y=y\n.end\n")
    mapped = mirewick.load(tmp_path / "m.blif", genlib=tmp_path / "lib.genlib")
    assert [mapped.Simulate(v) for v in ("00", "01", "10", "11")] == ["1", "1", "1", "0"]

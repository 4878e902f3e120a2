"""The network's views, analyses and simulation agree with the command line."""

import pytest

import mirewick


def test_ports_nodes_and_statistics(benchmarks):
    network = mirewick.load(benchmarks / "iscas/c17.bench")
    assert network.GetInputNames() == ["N1", "N2", "N3", "N6", "N7"]
    assert network.GetOutputNames() == ["N22", "N23"]
    nodes = network.GetNodes()
    assert len(nodes) == network.GetNodeCount() == 6
    assert all(node.GetPLA().getName() == "NAND" for node in nodes)
    assert network.GetMaxLevel() == 3 and max(network.GetLevels()) == 3
    assert network.FindDriver("N22").outputs == ["N22"]
    assert network.FindDriver("N1") is None


def test_node_copies_cannot_change_the_network(benchmarks):
    network = mirewick.load(benchmarks / "iscas/c17.bench")
    cover = network.GetNodes()[0].GetPLA()
    cover.AppendTerm("00", "1")
    assert network.GetNodes()[0].GetPLA().getNumTerms() == cover.getNumTerms() - 1
    network.Check()


def test_simulation_matches_the_command_line(benchmarks, cli, tmp_path):
    path = benchmarks / "iscas/c17.bench"
    network = mirewick.load(path)
    vectors = ["11111", "0000x", "10-01"]
    (tmp_path / "v.txt").write_text("\n".join(vectors) + "\n")
    code, out = cli("simulate", path, "--vectors", tmp_path / "v.txt", "--fault", "N11=1")
    assert code == 0
    fault = mirewick.Fault("N11", True)
    rows = out.splitlines()[-len(vectors):]
    assert [row.split()[1] for row in rows] == [network.Simulate(v, fault) for v in vectors]


def test_cones_and_comparison(benchmarks):
    network = mirewick.load(benchmarks / "iscas/c17.bench")
    cone = network.ExtractTFI("N22")
    assert cone.GetOutputNames() == ["N22"] and cone.GetNodeCount() == 4
    assert network == mirewick.load(benchmarks / "iscas/c17.bench")
    with pytest.raises(ValueError, match="no signal named 'nope'"):
        network.ExtractTFI("nope")


def test_bad_arguments_raise_value_errors(benchmarks):
    network = mirewick.load(benchmarks / "iscas/c17.bench")
    with pytest.raises(ValueError, match="5 inputs"):
        network.Simulate("111")
    with pytest.raises(ValueError, match="bad value '2'"):
        network.Simulate("11211")
    with pytest.raises(TypeError):
        network.Simulate(12345)

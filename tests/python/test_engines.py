"""The engines from Python agree with the reference simulation and with the command line."""

import json

import numpy as np
import pytest

import mirewick


@pytest.fixture
def c880(benchmarks):
    return benchmarks / "iscas/c880.bench"


def test_word_simulation_equals_the_reference(c880):
    network = mirewick.load(c880)
    rng = np.random.default_rng(7)
    words = rng.integers(0, 2**63, size=(network.GetInputCount(), 3), dtype=np.uint64)
    outputs = mirewick.simulate_words(network, words, count=150)
    assert outputs.shape == (network.GetOutputCount(), 3) and outputs.dtype == np.uint64
    for p in (0, 63, 64, 149):
        vector = "".join("1" if words[i, p // 64] >> np.uint64(p % 64) & np.uint64(1) else "0"
                         for i in range(network.GetInputCount()))
        reference = network.Simulate(vector)
        engine = "".join("1" if outputs[o, p // 64] >> np.uint64(p % 64) & np.uint64(1) else "0"
                         for o in range(network.GetOutputCount()))
        assert engine == reference


@pytest.mark.parametrize("layout", [
    lambda w: np.asfortranarray(w),                         # words next to each other across inputs
    lambda w: np.repeat(w, 2, axis=1)[:, ::2],              # every other word of a wider array
    lambda w: w[:, ::-1].copy()[:, ::-1],                   # words in reverse order in memory
    lambda w: w.view(np.int64),                             # the same bits as signed words
    lambda w: w.astype(">u8"),                              # big-endian: read through a copy
])
def test_word_simulation_reads_any_layout_of_the_words(c880, layout):
    network = mirewick.load(c880)
    words = np.random.default_rng(11).integers(0, 2**63, size=(network.GetInputCount(), 20), dtype=np.uint64)
    expected = mirewick.simulate_words(network, words)
    assert np.array_equal(mirewick.simulate_words(network, layout(words)), expected)


def test_boolean_simulation_equals_word_simulation(c880):
    network = mirewick.load(c880)
    rng = np.random.default_rng(3)
    patterns = rng.integers(0, 2, size=(100, network.GetInputCount())).astype(bool)
    outputs = mirewick.simulate(network, patterns)
    assert outputs.shape == (100, network.GetOutputCount())
    for p in (0, 50, 99):
        vector = "".join("1" if b else "0" for b in patterns[p])
        assert "".join("1" if b else "0" for b in outputs[p]) == network.Simulate(vector)


def test_fault_simulation_and_test_generation_match_the_command_line(c880, cli, tmp_path):
    network = mirewick.load(c880)
    tests = mirewick.generate_tests(network)
    assert tests.aborted == 0 and tests.detected + tests.redundant == len(tests.faults)
    patterns_file = tmp_path / "p.txt"
    patterns_file.write_text("".join(tests.patterns.Vector(p) + "\n" for p in range(len(tests.patterns))))
    graded = mirewick.fault_simulate(network, tests.patterns)
    assert graded.detected == tests.detected
    code, out = cli("fsim", c880, "--patterns", patterns_file, "--json")
    assert code == 0 and json.loads(out)["detected"] == graded.detected
    assert [mirewick.FaultText(f) for f in graded.faults] == [mirewick.FaultText(f) for f in tests.faults]


def test_equivalence_check_with_counterexample(benchmarks, tmp_path):
    c17 = mirewick.load(benchmarks / "iscas/c17.bench")
    mirewick.save(c17, tmp_path / "c17.blif")
    assert mirewick.check_equivalence(c17, mirewick.load(tmp_path / "c17.blif"))["result"] == "equivalent"
    changed = (tmp_path / "c17.blif").read_text().replace(".names N1 N3 N10\n11 0", ".names N1 N3 N10\n10 0", 1)
    (tmp_path / "bad.blif").write_text(changed)
    verdict = mirewick.check_equivalence(c17, mirewick.load(tmp_path / "bad.blif"))
    assert verdict["result"] == "not_equivalent"
    vector = "".join(str(verdict["counterexample"][name]) for name in c17.GetInputNames())
    assert c17.Simulate(vector) != mirewick.load(tmp_path / "bad.blif").Simulate(vector)


def test_bad_shapes_and_types_raise(c880):
    network = mirewick.load(c880)
    with pytest.raises(ValueError, match="one row per input"):
        mirewick.simulate_words(network, np.zeros((3, 2), dtype=np.uint64))
    with pytest.raises(TypeError, match="words: expected an array of uint64, not float64"):
        mirewick.simulate_words(network, np.zeros((network.GetInputCount(), 2)))
    with pytest.raises(ValueError, match="one row per pattern"):
        mirewick.simulate(network, np.zeros((4, 5), dtype=bool))
    with pytest.raises(ValueError, match="does not fit"):
        mirewick.simulate_words(network, np.zeros((network.GetInputCount(), 1), dtype=np.uint64), count=65)
    with pytest.raises(TypeError):
        mirewick.fault_simulate(network, "patterns")
    with pytest.raises(ValueError, match="threads"):
        mirewick.fault_simulate(network, mirewick.PatternSet.Random(network.GetInputCount(), 10), threads=0)

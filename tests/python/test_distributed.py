"""Batches on a local Dask cluster give what one process gives, also when a worker dies."""

import os
import signal
import threading

import pytest

import mirewick

distributed = pytest.importorskip("distributed")
from mirewick import distributed as batches  # noqa: E402


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
    with distributed.Client(cluster) as connected:
        yield connected
    cluster.close()


def test_a_batch_of_circuits_equals_the_single_process_run(client, benchmarks):
    paths = [benchmarks / f"iscas/{name}.bench" for name in ("c17", "c432", "c880", "c1908")]
    counts = batches.map_circuits(client, paths, lambda path: mirewick.load(path).GetNodeCount())
    assert counts == [mirewick.load(path).GetNodeCount() for path in paths]


def test_sharded_fault_simulation_equals_one_process(client, benchmarks):
    path = benchmarks / "iscas/c7552.bench"
    merged = batches.fault_simulate(client, path, random=2000, seed=5, shards=8)
    network = mirewick.load(path)
    single = mirewick.fault_simulate(network, mirewick.PatternSet.Random(network.GetInputCount(), 2000, 5))
    assert merged["first_pattern"] == single.first_pattern
    assert merged["detected"] == single.detected
    assert merged["faults"] == [mirewick.FaultText(f) for f in single.faults]


@pytest.mark.parametrize("shards", [1, 4])
def test_sharded_test_generation_keeps_every_verdict(client, benchmarks, shards):
    path = benchmarks / "iscas/c432.bench"
    merged = batches.generate_tests(client, path, shards=shards)
    single = mirewick.generate_tests(mirewick.load(path))
    assert merged["status"] == single.status
    network = mirewick.load(path)
    patterns = mirewick.PatternSet(network.GetInputCount())
    for vector in merged["patterns"]:
        patterns.Append(vector)
    assert mirewick.fault_simulate(network, patterns).detected == merged["detected"] == single.detected


def test_a_worker_killed_mid_batch_is_retried(client, benchmarks):
    path = benchmarks / "iscas/c7552.bench"
    expected = batches.fault_simulate(client, path, random=20000, seed=2, shards=16)
    pids = list(client.run(os.getpid).values())
    killer = threading.Timer(0.5, lambda: os.kill(pids[0], signal.SIGKILL))
    killer.start()
    again = batches.fault_simulate(client, path, random=20000, seed=2, shards=16, retries=3)
    killer.join()
    with pytest.raises(ProcessLookupError):
        os.kill(pids[0], 0)
    assert again == expected


def test_bad_requests_raise(client, benchmarks):
    with pytest.raises(ValueError, match="not both"):
        batches.fault_simulate(client, benchmarks / "iscas/c17.bench")
    with pytest.raises(batches.ShardError, match="a shard failed"):
        batches.fault_simulate(client, benchmarks / "iscas/missing.bench", random=10, retries=0)

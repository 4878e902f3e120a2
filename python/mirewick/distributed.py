"""Batch work on a Dask cluster: fault simulation and test generation of one circuit split into
fault shards, and any function over many circuits.

Every call takes a ``dask.distributed.Client`` (a cluster of many machines or a
``LocalCluster``). Tasks carry file names, not circuits: each worker loads the circuit itself, so
the workers need the same files under the same paths. A shard whose worker dies is run again on
another one (``retries``); a shard that still fails raises ``ShardError`` and no partial result is
returned.
"""

import mirewick


class ShardError(RuntimeError):
    """A shard of a batch failed on every try; the batch has no result."""


def _gather(client, futures, what):
    try:
        return client.gather(futures)
    except Exception as error:  # a worker that died too often, or a task that raised
        raise ShardError(f"{what}: a shard failed: {error}") from error


def _shard_faults(path, genlib, shard, shards):
    network = mirewick.load(path, genlib=genlib)
    faults = mirewick.CollapseFaults(network)
    return network, [f for k, f in enumerate(faults) if k % shards == shard], len(faults)


def _fault_simulate_shard(path, genlib, shard, shards, vectors, random, seed):
    network, faults, _ = _shard_faults(path, genlib, shard, shards)
    width = network.GetInputCount() + network.GetLatchCount()
    if vectors is not None:
        patterns = mirewick.PatternSet(width)
        for vector in vectors:
            patterns.Append(vector)
    else:
        patterns = mirewick.PatternSet.Random(width, random, seed)
    return mirewick.fault_simulate(network, patterns, faults=faults).first_pattern


def fault_simulate(client, path, patterns=None, random=None, seed=1, shards=8, genlib=None, retries=2):
    """Fault simulation of the circuit's collapsed faults, split into ``shards`` by fault.

    ``patterns`` is a list of vectors (``0``/``1`` text) or ``random`` a count of random patterns
    with ``seed``. Returns ``{"faults": [...], "first_pattern": [...], "detected": N,
    "coverage": x}``, exactly what one process gives.
    """
    if (patterns is None) == (random is None):
        raise ValueError("fault_simulate needs patterns or random, not both")
    if shards < 1:
        raise ValueError("shards: at least 1")
    futures = [client.submit(_fault_simulate_shard, str(path), genlib, k, shards, patterns, random, seed,
                             retries=retries, pure=False) for k in range(shards)]
    parts = _gather(client, futures, f"fault simulation of {path}")
    network = mirewick.load(path, genlib=genlib)
    faults = mirewick.CollapseFaults(network)
    first = [parts[k % shards][k // shards] for k in range(len(faults))]
    detected = sum(1 for p in first if p >= 0)
    return {"faults": [mirewick.FaultText(f) for f in faults], "first_pattern": first, "detected": detected,
            "coverage": detected / len(faults) if faults else 1.0}


def _generate_tests_shard(path, genlib, shard, shards, seed):
    network, faults, _ = _shard_faults(path, genlib, shard, shards)
    tests = mirewick.generate_tests(network, faults=faults, seed=seed)
    return tests.status, [tests.patterns.Vector(p) for p in range(len(tests.patterns))]


def _merge_tests(path, genlib, *parts):
    network = mirewick.load(path, genlib=genlib)
    faults = mirewick.CollapseFaults(network)
    if len(parts) == 1:  # the whole run: its set is compacted and confirmed already
        status, patterns = parts[0]
    else:
        pooled = mirewick.PatternSet(network.GetInputCount() + network.GetLatchCount())
        for _, vectors in parts:
            for vector in vectors:
                pooled.Append(vector)
        cover = mirewick.cover_patterns(network, pooled, faults=faults)
        graded = mirewick.fault_simulate(network, cover, faults=faults).first_pattern
        status = []
        for k, first in enumerate(graded):
            shard_status = parts[k % len(parts)][0][k // len(parts)]
            status.append("detected" if first >= 0 else ("redundant" if shard_status == "redundant" else "aborted"))
        patterns = [cover.Vector(p) for p in range(len(cover))]
    return {"faults": [mirewick.FaultText(f) for f in faults], "status": status, "patterns": patterns,
            "detected": status.count("detected"), "redundant": status.count("redundant"),
            "aborted": status.count("aborted")}


def submit_generate_tests(client, path, shards=8, seed=1, genlib=None, retries=2):
    """``generate_tests`` without waiting for it: a ``Future`` of its result.

    Submit many circuits before gathering (``client.gather(futures)``) and their shards share the
    cluster; the cover of one circuit's patterns is one more task, run as soon as its shards end.
    """
    if shards < 1:
        raise ValueError("shards: at least 1")
    parts = [client.submit(_generate_tests_shard, str(path), genlib, k, shards, seed, retries=retries, pure=False)
             for k in range(shards)]
    return client.submit(_merge_tests, str(path), genlib, *parts, retries=retries, pure=False)


def generate_tests(client, path, shards=8, seed=1, genlib=None, retries=2):
    """Test generation of the circuit's collapsed faults, split into ``shards`` by fault.

    The shards' patterns are pooled and covered again, so that a pattern made for one shard that
    detects another shard's faults replaces theirs. Returns ``{"faults", "status", "patterns",
    "detected", "redundant", "aborted"}``: the statuses one process gives (a redundancy is a proof,
    a detection is confirmed by simulating the final set).
    """
    future = submit_generate_tests(client, path, shards=shards, seed=seed, genlib=genlib, retries=retries)
    return _gather(client, future, f"test generation of {path}")


def map_circuits(client, paths, function, retries=2):
    """``function(path)`` for every path, run on the cluster; the results in the order of ``paths``.

    ``function`` must be importable by the workers (a module-level function).
    """
    futures = [client.submit(function, str(path), retries=retries, pure=False) for path in paths]
    return _gather(client, futures, "batch over circuits")

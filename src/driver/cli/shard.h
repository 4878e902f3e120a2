// Fault shards, so that one circuit's faults can be split over the tasks of a job array: shard
// I of N holds the faults at the positions k of the fault list with k % N == I.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/fault.h"

namespace mirewick::driver {

struct Shard {
  uint64_t index = 0;
  uint64_t count = 1;
};

// Adds --shard I/N to the command, its text going to `text` (empty when not given).
void AddShardOption(CLI::App* command, std::string& text);

// "I/N" with 0 <= I < N; the empty text is the whole list (0/1). Throws UsageError otherwise.
Shard ParseShard(const std::string& text);

// The faults of `faults` that the shard holds, in their order.
std::vector<Fault> SelectShard(const std::vector<Fault>& faults, const Shard& shard);

}  // namespace mirewick::driver

/*
 * Parses the shard option and picks every count-th fault from the shard's index on.
 */
#include "driver/cli/shard.h"

#include "driver/cli/failures.h"
#include "driver/cli/fault_report.h"

namespace mirewick::driver {

void AddShardOption(CLI::App* command, std::string& text) {
  command->add_option("--shard", text,
                      "Work only on shard I of N (0-based): the faults at the positions k of the list with "
                      "k % N == I; `mirewick merge` joins the shards' reports");
}

Shard ParseShard(const std::string& text) {
  if (text.empty()) return {};
  const std::size_t slash = text.find('/');
  Shard shard;
  // The slash is tested first because the substrings depend on it. Refusing a count of 0 here
  // keeps SelectShard from dividing by zero and from stepping by 0 forever.
  if (slash == std::string::npos || !ParseIndex(text.substr(0, slash), shard.index) ||
      !ParseIndex(text.substr(slash + 1), shard.count) || shard.count == 0 || shard.index >= shard.count) {
    throw UsageError("--shard takes I/N with 0 <= I < N, not '" + text + "'");
  }
  return shard;
}

std::vector<Fault> SelectShard(const std::vector<Fault>& faults, const Shard& shard) {
  std::vector<Fault> selected;
  // Enough for any shard: 10 faults in 3 shards reserve 4, the size of the largest.
  selected.reserve(faults.size() / shard.count + 1);
  for (std::size_t k = shard.index; k < faults.size(); k += shard.count) selected.push_back(faults[k]);
  return selected;
}

}  // namespace mirewick::driver

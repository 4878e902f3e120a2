// The name index of a network's signals: a fixed number of chains of (name, signal position).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/signal.h"

namespace mirewick {

class SignalHash {
 public:
  using Entry = std::pair<std::string, SignalPos>;

  SignalHash();
  SignalHash(const SignalHash&) = default;
  SignalHash& operator=(const SignalHash&) = default;
  // A moved-from index is empty.
  SignalHash(SignalHash&& other) noexcept;
  SignalHash& operator=(SignalHash&& other) noexcept;

  // Sum of each byte (as a signed char) times its position plus 100, wrapping in 32 bits.
  static uint32_t Hash(const std::string& name);
  // The chain a name lives in.
  uint32_t Chain(const std::string& name) const { return Hash(name) % bucketCount; }

  // Appends without looking for an existing entry: callers insert only absent names.
  void Insert(const std::string& name, SignalPos position);
  // (true, position) of the first entry with that name, or (false, no position).
  std::pair<bool, SignalPos> Find(const std::string& name) const;
  // Removes the first entry with that name; false when there is none.
  bool Erase(const std::string& name);
  void Clear();

  // Calls visit(name, position) for every entry, chain by chain, each chain in order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Bucket& bucket : buckets) {
      for (const Entry& entry : bucket.entries) visit(entry.first, entry.second);
    }
  }

  uint32_t GetCount() const { return count; }
  uint32_t GetBucketCount() const { return bucketCount; }

 private:
  // One chain. With a fixed 1000 chains a network of 200,000 signals has chains of about 200
  // entries, so a walk must cost an integer compare per entry, not a pointer chase and a string
  // compare: the entries are contiguous, and a parallel array holds a fingerprint of each name
  // (the chain hash itself is too weak for that, similar names share their sums).
  struct Bucket {
    std::vector<uint32_t> fingerprints;
    std::vector<Entry> entries;

    // Index of the first entry with that name, or the number of entries.
    std::size_t Locate(const std::string& name) const;
  };

  static uint32_t Fingerprint(const std::string& name);

  std::vector<Bucket> buckets;
  uint32_t bucketCount;
  uint32_t count = 0;
};

}  // namespace mirewick

#include "network/signal_hash.h"

#include <functional>
#include <utility>

namespace mirewick {

namespace {

constexpr uint32_t kBucketCount = 1000;

}  // namespace

// Most networks never generate their signals: the chains are allocated on the first insert.
SignalHash::SignalHash() : bucketCount(kBucketCount) {}

SignalHash::SignalHash(SignalHash&& other) noexcept
    : buckets(std::exchange(other.buckets, {})),
      bucketCount(other.bucketCount),
      count(std::exchange(other.count, 0)) {}

SignalHash& SignalHash::operator=(SignalHash&& other) noexcept {
  buckets = std::exchange(other.buckets, {});
  count = std::exchange(other.count, 0);
  return *this;
}

uint32_t SignalHash::Hash(const std::string& name) {
  // Unsigned arithmetic wraps exactly like the two's-complement sum it stands for.
  uint32_t h = 0;
  uint32_t weight = 100;
  for (const char c : name) {
    h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))) * weight++;
  }
  return h;
}

uint32_t SignalHash::Fingerprint(const std::string& name) {
  return static_cast<uint32_t>(std::hash<std::string>{}(name));
}

std::size_t SignalHash::Bucket::Locate(const std::string& name) const {
  const uint32_t fingerprint = Fingerprint(name);
  for (std::size_t i = 0; i < fingerprints.size(); ++i) {
    if (fingerprints[i] == fingerprint && entries[i].first == name) return i;
  }
  return entries.size();
}

void SignalHash::Insert(const std::string& name, SignalPos position) {
  if (buckets.empty()) buckets.resize(bucketCount);
  Bucket& bucket = buckets[Chain(name)];
  bucket.fingerprints.push_back(Fingerprint(name));
  bucket.entries.emplace_back(name, position);
  ++count;
}

std::pair<bool, SignalPos> SignalHash::Find(const std::string& name) const {
  if (buckets.empty()) return {false, SignalPos()};
  const Bucket& bucket = buckets[Chain(name)];
  const std::size_t i = bucket.Locate(name);
  if (i == bucket.entries.size()) return {false, SignalPos()};
  return {true, bucket.entries[i].second};
}

bool SignalHash::Erase(const std::string& name) {
  if (buckets.empty()) return false;
  Bucket& bucket = buckets[Chain(name)];
  const std::size_t i = bucket.Locate(name);
  if (i == bucket.entries.size()) return false;
  bucket.fingerprints.erase(bucket.fingerprints.begin() + static_cast<std::ptrdiff_t>(i));
  bucket.entries.erase(bucket.entries.begin() + static_cast<std::ptrdiff_t>(i));
  --count;
  return true;
}

void SignalHash::Clear() {
  buckets.clear();
  buckets.shrink_to_fit();
  count = 0;
}

}  // namespace mirewick

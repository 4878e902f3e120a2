#include "engine/cec/candidate_classes.h"

#include "engine/aig/aig_simulation.h"

namespace mirewick {

namespace {

constexpr uint32_t kWords = 8;
constexpr uint32_t kMaxRounds = 16;

uint64_t Mix(uint64_t key, uint64_t word) {
  key ^= word + 0x9E3779B97F4A7C15ULL + (key << 6) + (key >> 2);
  key *= 0xBF58476D1CE4E5B9ULL;
  return key ^ (key >> 31);
}

}  // namespace

CandidateClasses::CandidateClasses(const Aig& source, const std::vector<bool>& considered, uint64_t seed)
    : graph(source), key(source.GetNodeCount(), 0), phase(source.GetNodeCount(), false),
      classOf(source.GetNodeCount(), kNoClass) {
  for (uint32_t var = 0; var < graph.GetNodeCount(); ++var) {
    if (var == 0 || considered[var]) members.push_back(var);
  }
  std::mt19937_64 random(seed);
  uint32_t classes = 0;
  uint32_t candidates = static_cast<uint32_t>(members.size());
  for (uint32_t round = 0; round < kMaxRounds; ++round) {
    lastSources.resize(static_cast<size_t>(graph.GetInputCount()) * kWords);
    for (uint64_t& word : lastSources) word = random();
    SimulateAig(graph, lastSources, kWords, values);
    lastWords = kWords;
    classes = Absorb(kWords, round == 0);
    // Stop once a round leaves the candidates almost as they were.
    uint32_t now = 0;
    for (uint32_t var : members) now += classOf[var] != kNoClass ? 1 : 0;
    if (round > 0 && now + now / 100 + 1 >= candidates) break;
    candidates = now;
  }
  (void)classes;
}

// Classes only split, and a counterexample splits few of them: members that agree with the first
// member of their class stay, the others move to the class of their (class, word) pair, and only
// classes left with one member are dissolved. No pass hashes the members that stay.
void CandidateClasses::Refine(const std::vector<uint64_t>& sources) {
  lastSources = sources;
  SimulateAig(graph, lastSources, 1, values);
  lastWords = 1;
  const auto normalized = [this](uint32_t var) { return values[var] ^ (phase[var] ? ~0ULL : 0ULL); };
  leader.assign(classCount, kNoClass);
  moved.clear();
  for (uint32_t var : members) {
    const uint32_t c = classOf[var];
    if (leader[c] == kNoClass) {
      leader[c] = var;
    } else if (normalized(var) != normalized(leader[c])) {
      moved.push_back(var);
    }
  }
  if (moved.empty()) return;
  split.clear();
  for (uint32_t var : moved) {
    const uint32_t c = classOf[var];
    const auto [entry, added] = split.emplace(Mix(c, normalized(var)), classCount);
    if (added) {
      ++classCount;
      size.push_back(0);
    }
    --size[c];
    ++size[entry->second];
    classOf[var] = entry->second;
  }
  size_t kept = 0;
  for (uint32_t var : members) {
    if (size[classOf[var]] < 2) {
      classOf[var] = kNoClass;
      continue;
    }
    members[kept++] = var;
  }
  members.resize(kept);
}

uint32_t CandidateClasses::Absorb(uint32_t words, bool first) {
  for (uint32_t var : members) {
    const uint64_t* word = values.data() + static_cast<size_t>(var) * words;
    if (first) phase[var] = (word[0] & 1) != 0;
    const uint64_t flip = phase[var] ? ~0ULL : 0ULL;
    uint64_t k = key[var];
    for (uint32_t w = 0; w < words; ++w) k = Mix(k, word[w] ^ flip);
    key[var] = k;
  }
  return Classify();
}

// Numbers the classes in the order of their smallest variable; a variable alone in its class
// gets none and is considered no more. Called after every counterexample: the table is open
// addressing over the members' keys, kept between calls, so that a call allocates nothing.
uint32_t CandidateClasses::Classify() {
  size_t slots = 16;
  while (slots < 2 * members.size()) slots *= 2;
  slotKey.resize(slots);
  slotClass.assign(slots, kNoClass);
  const size_t mask = slots - 1;
  count.clear();
  provisional.resize(members.size());
  for (size_t k = 0; k < members.size(); ++k) {
    const uint64_t own = key[members[k]];
    size_t slot = static_cast<size_t>(own * 0x9E3779B97F4A7C15ULL >> 20) & mask;
    while (slotClass[slot] != kNoClass && slotKey[slot] != own) slot = (slot + 1) & mask;
    if (slotClass[slot] == kNoClass) {
      slotKey[slot] = own;
      slotClass[slot] = static_cast<uint32_t>(count.size());
      count.push_back(0);
    }
    provisional[k] = slotClass[slot];
    ++count[slotClass[slot]];
  }
  // Renumbered in place: count[c] becomes the class's final number, or kNoClass.
  classCount = 0;
  size.clear();
  for (uint32_t& c : count) {
    if (c >= 2) size.push_back(c);
    c = c < 2 ? kNoClass : classCount++;
  }
  size_t kept = 0;
  for (size_t k = 0; k < members.size(); ++k) {
    const uint32_t number = count[provisional[k]];
    classOf[members[k]] = number;
    if (number != kNoClass) members[kept++] = members[k];
  }
  members.resize(kept);
  return classCount;
}

}  // namespace mirewick

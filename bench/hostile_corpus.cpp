// One file of the hostile corpus replayed as its test replays it, for bench/hostile_corpus.sh,
// which bounds the time and the peak memory of each file from outside the process.
// Usage: hostile_corpus FILE; prints the file's outcome (its exception's message, or "result").
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/exceptions.h"
#include "support/hostile_replays.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hostile_corpus FILE\n";
    return 2;
  }
  const std::string path = argv[1];
  const auto* replay = mirewick::test::ReplayOf(std::filesystem::path(path).filename().string());
  if (replay == nullptr) {
    std::cerr << path << ": no replay for its prefix\n";
    return 2;
  }
  try {
    (*replay)(path);
    std::cout << "result\n";
  } catch (const mirewick::CException& e) {
    std::cout << e.GetMessage() << '\n';
  }
  return 0;
}

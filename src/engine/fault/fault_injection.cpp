/*
 * Copies the program and points the literals of the affected readers at a constant net, leaving
 * cubes and net numbers as they were.
 */
#include "engine/fault/fault_injection.h"

namespace mirewick::engine {

Program InjectFault(const Program& program, const SiteFault& fault) {
  Program faulty = program;
  const NetLiteral stuck = (fault.stuckAt ? program.Stuck1() : program.Stuck0()) << 1;
  const auto redirect = [&](uint32_t node) {
    const uint32_t first = program.cubeStart[program.netStart[node] - program.FirstNodeNet()];
    const uint32_t last = program.cubeStart[program.netStart[node + 1] - program.FirstNodeNet()];
    for (uint32_t l = program.literalStart[first]; l < program.literalStart[last]; ++l) {
      NetLiteral& literal = faulty.literals[l];
      // Bit 0 of a literal lies below its net number and is kept: for stuck net 5, literal 1 of
      // net 0 becomes 11.
      if (NetOf(literal) == fault.net) literal = stuck | (literal & 1);
    }
  };
  if (fault.reader == SiteFault::kStem) {
    for (uint32_t r = program.readerStart[fault.net]; r < program.readerStart[fault.net + 1]; ++r) {
      redirect(program.readers[r]);
    }
  } else if (fault.reader < program.NodeCount()) {
    redirect(fault.reader);
  }
  return faulty;
}

}  // namespace mirewick::engine

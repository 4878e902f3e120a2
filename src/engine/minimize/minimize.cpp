#include "engine/minimize/minimize.h"

#include <algorithm>

#include "common/exceptions.h"
#include "engine/minimize/exact.h"
#include "engine/minimize/function_sets.h"
#include "engine/minimize/heuristic.h"

namespace mirewick {

namespace {

void Refuse(const std::string& why) { throw RuntimeException("Minimize: " + why); }

void CheckShape(const PLA& cover, const MinimizeOptions& options) {
  const PLAType type = cover.getType();
  if (type.esop) Refuse("an exclusive sum of products is not a cover to minimize");
  if (!type.f) Refuse("the cover's type gives no ON-set (types f, fd, fr and fdr are minimized)");
  if (cover.getNumOutputs() == 0) Refuse("the cover has no outputs");
  if (cover.getNumInputs() == 0) Refuse("the cover has no inputs");
  if (cover.getNumInputs() > options.maxInputs) {
    Refuse("the cover has " + std::to_string(cover.getNumInputs()) + " inputs, more than the limit of " +
           std::to_string(options.maxInputs));
  }
}

// A heuristic result of at most a hundred or so cubes over few inputs has few primes, so the exact covering
// settles it in a millisecond or two: within tight limits it is tried, and kept when cheaper.
void PolishSmallCover(minimize::Cover& result, const minimize::FunctionSets& sets, const MinimizeOptions& options) {
  if (result.Shape().inputs > 12 || result.Size() > 128 || result.Size() < 2) return;
  MinimizeOptions tight = options;
  tight.maxExactPrimes = std::min<uint32_t>(options.maxExactPrimes, 512);
  tight.maxExactNodes = std::min<uint64_t>(options.maxExactNodes, 20000);
  minimize::Cover exact = result;
  try {
    minimize::CoverExactly(exact, sets.on, sets.dc, sets.off, tight);
  } catch (const RuntimeException&) {
    return;  // past the tight limits: the heuristic result stands
  }
  if (exact.Cost() < result.Cost()) result.Swap(exact);
}

}  // namespace

std::unique_ptr<PLA> Minimize(const PLA& cover, const MinimizeOptions& options) {
  CheckShape(cover, options);
  PLA source = cover;
  const minimize::CubeShape shape(cover.getNumInputs(), cover.getNumOutputs());
  if (options.exact) minimize::CheckExactSize(shape, options);
  minimize::FunctionSets sets(shape);
  minimize::ReadSets(cover, sets);
  minimize::Cover result = sets.on;
  if (options.exact) {
    minimize::MinimizeExact(result, sets.dc, sets.off, options);
  } else {
    minimize::MinimizeHeuristic(result, sets.dc, sets.off);
    PolishSmallCover(result, sets, options);
  }
  auto minimized = std::make_unique<PLA>(PLA::FromHeader(cover));
  minimized->setType("f");
  minimized->setName(source.getName());
  minimize::AppendRows(result, *minimized);
  return minimized;
}

}  // namespace mirewick

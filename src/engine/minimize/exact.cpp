#include "engine/minimize/exact.h"

#include "common/exceptions.h"

namespace mirewick::minimize {

void CheckExactSize(const CubeShape& shape, const MinimizeOptions& options) {
  if (shape.inputs > options.maxExactInputs) throw RuntimeException("Minimize: too large for exact");
}

void MinimizeExact(Cover&, const Cover&, const Cover&, const MinimizeOptions&) {
  throw RuntimeException("Minimize: the exact mode is not built yet");
}

}  // namespace mirewick::minimize

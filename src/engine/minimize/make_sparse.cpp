// The final clean-up: expansion raises output parts to swallow neighbours, which can leave a cube
// at outputs the other cubes already cover there. Lowering those outputs costs no cube, and a cube
// at fewer outputs meets fewer OFF cubes, so its inputs may then rise further.
#include "engine/minimize/containment.h"
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

void MakeSparse(Cover& F, const Cover& D, const Cover& R) {
  const CubeShape& shape = F.Shape();
  Containment check(shape);
  std::vector<char> live(F.Size(), 1);
  const OutputIndex fIndex(F);
  const OutputIndex dIndex(D);
  for (uint32_t k = 0; k < F.Size(); ++k) {
    uint64_t* c = F[k];
    if (shape.OutputCount(c) < 2) continue;
    for (uint32_t o = 0; o < shape.outputs; ++o) {
      if (!shape.HasOutput(c, o) || shape.OutputCount(c) == 1) continue;
      if (check.CoveredAt(c, o, F, &live, c, &D, &fIndex, &dIndex)) c[shape.OutputWord(o)] &= ~CubeShape::OutputBit(o);
    }
  }
  Expand(F, R, true);
}

}  // namespace mirewick::minimize

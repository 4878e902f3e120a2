// The steps of the heuristic loop, each in its own source file. F is the cover being minimized
// (its cubes implicants of ON ∪ DC), D the don't-care set, R the OFF-set.
#pragma once

#include <vector>

#include "engine/minimize/cover.h"

namespace mirewick::minimize {

// Makes every cube of F prime by raising its parts against R, first towards other cubes of F it
// can swallow whole, and drops the cubes that end up inside an expanded one. With `inputsOnly`
// the output parts stay as they are. Cubes flagged in `prime` are primes already: they are not
// expanded again, but still swallow the cubes inside them.
void Expand(Cover& F, const Cover& R, bool inputsOnly = false, const std::vector<char>* prime = nullptr);

// Expands every cube of G into a prime on its own (towards the other cubes of G) and returns the
// primes that contain at least two cubes of G.
Cover ExpandTowardsEachOther(const Cover& G, const Cover& R);

// Drops cubes of F until none is covered by the others and D.
void Irredundant(Cover& F, const Cover& D);

// Shrinks each cube of F in turn to the smallest cube that still covers what the others and D
// leave uncovered; cubes left with nothing to cover are dropped. With `unchanged`, flags the
// cubes of the result that kept their parts.
void Reduce(Cover& F, const Cover& D, std::vector<char>* unchanged = nullptr);

// Each cube of F reduced against all the others as they are (not in turn); the result is the
// list of reduced cubes, in F's order, without the ones that reduce to nothing.
Cover ReduceEach(const Cover& F, const Cover& D);

// Moves the essential primes of the prime cover F (those holding a point of ON that no other
// prime of ON ∪ DC holds) out of F into the result.
Cover TakeEssentials(Cover& F, const Cover& D);

// The last gasp: reduces every cube independently, expands the reduced cubes towards each other
// and keeps the new primes that swallow at least two of them; true when the irredundant cover of
// F with them is cheaper, which then replaces F.
bool LastGasp(Cover& F, const Cover& D, const Cover& R);

// Removes the outputs of each cube that other cubes and D already cover at that output, then
// raises the input parts that fewer outputs allow.
void MakeSparse(Cover& F, const Cover& D, const Cover& R);

}  // namespace mirewick::minimize

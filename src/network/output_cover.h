// How a node's cover reads as single-output covers, as node splitting, the netlist conversion and
// the writers of gate formats read it. Covers without any set flag are those the BLIF reader leaves
// untyped (constants, ".gate" and ".latch" nodes); every reader of a node's cover reads them alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "mirewick/pla/pla.h"

namespace mirewick {

class SoPLA;

/// ON-set (`positive`) or OFF-set rows of output j, without the inputs no row depends on, and with
/// the cover's flip-flop flag. A cover without any type flag is read as typed by its first row.
std::unique_ptr<SoPLA> OutputCover(const PLA& pla, uint32_t j, bool positive);

/// The type of a cover, or for a cover without any type flag the type its first row gives (r for
/// an output entry 0, else f; f without rows).
PLAType EffectiveType(const PLA& pla);

/// The cover itself when it carries its EffectiveType, otherwise a copy of it with that type, kept
/// in `storage`.
const PLA& WithEffectiveType(const PLA& pla, std::optional<PLA>& storage);

/// Whether OutputCover lists ON-set rows for a cover by default: its type has f, or it is untyped
/// and its first row (if any) is not an OFF-set row.
bool ListsOnSet(const PLA& pla);

}  // namespace mirewick

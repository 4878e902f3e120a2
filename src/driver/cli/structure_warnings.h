// What a file holds that its measures do not show, said as warnings on the error stream: a file
// without content, signals that nothing drives, nodes that loops keep from being levelled.
#pragma once

#include <ostream>
#include <string>

namespace mirewick {
class Network;
}

namespace mirewick::driver {

// Call after the network's levels are computed (GetMaxLevel); `empty` tells that the file held
// nothing at all.
void WarnAboutStructure(const std::string& file, Network& network, bool empty, std::ostream& out);

}  // namespace mirewick::driver

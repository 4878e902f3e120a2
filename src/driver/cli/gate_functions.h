// Gates whose function the file did not give (a ".gate" of a cell library, an unknown BENCH
// word). The library reads them as covers without rows, which every computation would take for a
// constant 0; the command line says so instead of answering wrong.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace mirewick {
class GateLibrary;
class Network;
}

namespace mirewick::driver {

struct Design;
struct Session;

// The library of --genlib, read on the first call; null without the option.
const GateLibrary* SessionLibrary(Session& session);

// One warning line on `out` per gate without a function (the first few of them, then
// how many more), each with the file and line of the gate.
void WarnAboutGatesWithoutFunction(const Design& design, std::ostream& out);

// Refuses a design that still holds a gate without a function: throws a ParseException at the
// first one's line saying that `action` (e.g. "simulate") cannot be done and how to give the
// functions. Every command whose answer depends on the functions calls it after loading.
void RequireFunctions(const Design& design, const std::string& action);

// The number of nodes without a function.
uint64_t CountGatesWithoutFunction(const Network& network);

}  // namespace mirewick::driver

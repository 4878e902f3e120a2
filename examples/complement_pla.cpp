// Reads a PLA file, complements its cover and writes the complement as a PLA file on the standard
// output; with a second argument the file is written there instead.
//
//   complement_pla cover.pla [complement.pla]
#include <iostream>
#include <memory>

#include <mirewick.h>

using namespace mirewick;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: complement_pla cover.pla [complement.pla]\n";
    return 2;
  }
  try {
    PLA cover;
    cover.LoadPLA(argv[1]);
    const std::unique_ptr<PLA> complement = cover.Complement();
    complement->Check();
    if (argc > 2) {
      complement->SavePLA(argv[2]);
    } else {
      complement->WritePLA(std::cout);
    }
  } catch (const ParseException& e) {
    std::cerr << e.fileName() << ':' << e.line() << ": " << e.GetMessage() << '\n'
              << "    " << e.lineText() << '\n';
    return 1;
  } catch (const CException& e) {
    std::cerr << e.GetMessage() << '\n';
    return 1;
  }
  return 0;
}

// Console driver: loads "test.blif" from the working directory into a network and ends.
// Prints nothing on success; a failure is one line on the error stream and exit code 1.
#include <iostream>
#include <string>

#include "common/exceptions.h"
#include "common/file_names.h"
#include "common/text.h"
#include "network/network.h"

int main(int, char**) {
  const std::string fileName = "test.blif";
  mirewick::Network network;
  std::string extension = mirewick::GetFileExtension(fileName);
  mirewick::ToUpper(extension);
  try {
    if (extension == "BLIF") {
      network.LoadBlif(fileName);
    } else if (extension == "BENCH") {
      network.LoadBench(fileName);
    }
  } catch (const mirewick::CException& failure) {
    // Besides file failures (IOException), internal errors and plain library exceptions are
    // reported the same way rather than ending the process with an abort.
    std::cerr << failure.GetMessage() << std::endl;
    return 1;
  }
  return 0;
}

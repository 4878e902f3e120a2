#include "driver/default_job.h"

#include <iostream>
#include <string>

#include "common/exceptions.h"
#include "common/file_names.h"
#include "common/text.h"
#include "network/network.h"

namespace mirewick::driver {

int RunDefaultJob() {
  const std::string fileName = "test.blif";
  Network network;
  std::string extension = GetFileExtension(fileName);
  ToUpper(extension);
  try {
    if (extension == "BLIF") {
      network.LoadBlif(fileName);
    } else if (extension == "BENCH") {
      network.LoadBench(fileName);
    }
  } catch (const CException& failure) {
    // Besides file failures (IOException), internal errors and plain library exceptions are
    // reported the same way rather than ending the process with an abort.
    std::cerr << failure.GetMessage() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace mirewick::driver

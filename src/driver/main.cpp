// Console driver. Without arguments it loads "test.blif" from the working directory and ends,
// silent on success; with arguments it is the `mirewick` command line.
#include "driver/default_job.h"

#ifdef MIREWICK_HAVE_COMMAND_LINE
#include "driver/cli/command_line.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
  if (argc <= 1) return mirewick::driver::RunDefaultJob();
#ifdef MIREWICK_HAVE_COMMAND_LINE
  return mirewick::driver::RunCommandLine(argc, argv);
#else
  (void)argv;
  std::cerr << "mirewick: built without the command line (install CLI11, libcli11-dev, and rebuild)"
            << std::endl;
  return 2;
#endif
}

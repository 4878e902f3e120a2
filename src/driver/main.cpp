// Console driver. Without arguments it loads "test.blif" from the working directory and ends,
// silent on success; with arguments it is the `mirewick` command line.
#include "driver/cli/command_line.h"
#include "driver/default_job.h"

int main(int argc, char** argv) {
  if (argc <= 1) return mirewick::driver::RunDefaultJob();
  return mirewick::driver::RunCommandLine(argc, argv);
}

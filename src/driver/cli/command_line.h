// The `mirewick` command line: subcommands that read, convert, analyse and write circuits.
#pragma once

namespace mirewick::driver {

// Exit codes: 0 on success, 1 when an input or output file fails, 2 for bad usage.
int RunCommandLine(int argc, char** argv);

}  // namespace mirewick::driver

// The driver's original job, run when the program gets no arguments: load "test.blif" from the
// working directory and end, silent on success.
#pragma once

namespace mirewick::driver {

// Exit code 0 when the file loads (or its kind is not recognised), 1 after a failure, whose
// message is the one line printed on the error stream.
int RunDefaultJob();

}  // namespace mirewick::driver

// The folder and the files that the command-line tests run the driver on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "driver/driver_process.h"

namespace mirewick::test {

constexpr const char* kC17 =
    "# c17\nINPUT(1)\nINPUT(2)\nINPUT(3)\nINPUT(6)\nINPUT(7)\nOUTPUT(22)\nOUTPUT(23)\n"
    "10 = NAND(1, 3)\n11 = NAND(3, 6)\n16 = NAND(2, 11)\n19 = NAND(11, 7)\n"
    "22 = NAND(10, 16)\n23 = NAND(16, 19)\n";

// y0 = a AND b, y1 = NOT a.
constexpr const char* kCover = ".i 2\n.o 2\n.ilb a b\n.ob y0 y1\n.p 2\n11 10\n0- 01\n.e\n";

// Each test works in a fresh folder that holds a small circuit and a small cover.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshFolder("cli");
    std::ofstream(dir / "c17.bench", std::ios::binary) << kC17;
    std::ofstream(dir / "cover.pla", std::ios::binary) << kCover;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  DriverRun Run(const std::string& arguments) { return RunDriverIn(dir, arguments); }

  std::filesystem::path dir;
};

}  // namespace mirewick::test

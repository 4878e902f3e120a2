/*
 * Pins how a path is split into directory, name and extension, how a suffix is inserted, and how a
 * file's existence is detected.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "mirewick.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

TEST(FileNames, Parts) {
  struct Case {
    const char* path;
    const char* extension;
    const char* name;
    const char* directory;
  };
  // The extension is whatever follows the last dot, even one in a directory name, and the whole
  // path if there is no dot.
  const Case cases[] = {
      {"test.blif", "blif", "test", ""},
      {"a.b.c", "c", "a.b", ""},
      {"noext", "noext", "noext", ""},
      {"dir/a.b.c", "c", "a.b", "dir/"},
      {"/x/y/name.pla", "pla", "name", "/x/y/"},
      {"C:\\work\\f.bench", "bench", "f", "C:\\work\\"},
      {"a\\b/c.txt", "txt", "b/c", "a\\"},  // a backslash anywhere wins over a later '/'
      {"dir.v2/file", "v2/file", "dir", "dir.v2/"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
    EXPECT_EQ(GetFilePath(c.path), c.directory) << c.path;
  }
  EXPECT_EQ(InsertFileSuffix("out/adder.blif", "_opt"), "out/adder_opt.blif");
  // The suffix goes before the last dot only.
  EXPECT_EQ(InsertFileSuffix("a.b.c", "_2"), "a.b_2.c");
}

TEST(FileNames, FileExists) {
  const std::string path = test::TempPath("exists.txt");
  // A file left by an earlier run would break the first expectation.
  std::remove(path.c_str());
  EXPECT_FALSE(FileExists(path));
  // The temporary stream closes at the end of this statement, so the file exists before the next
  // check.
  std::ofstream(path) << "x\n";
  EXPECT_TRUE(FileExists(path));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace mirewick

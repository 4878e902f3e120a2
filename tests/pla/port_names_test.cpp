#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pla/port_names.h"

namespace mirewick {
namespace {

using Strings = std::vector<std::string>;

// The two lists share one block: every edit of one list must leave the other one intact, and
// names that change length must not shift their neighbours.
TEST(PortNames, EditsOfOneListKeepTheOther) {
  PortNames names;
  EXPECT_EQ(names.InputCount(), 0u);
  EXPECT_EQ(names.Inputs(), Strings{});

  names.SetOutputs({"y"});
  names.SetInputs({"a", "bb", ""});
  EXPECT_EQ(names.Inputs(), (Strings{"a", "bb", ""}));
  EXPECT_EQ(names.Outputs(), Strings{"y"});

  names.SetInput(1, "a much longer name than the rest");
  names.SetInput(2, "c");
  names.SetInput(0, "z");  // same length: changed in place
  EXPECT_EQ(names.Inputs(), (Strings{"z", "a much longer name than the rest", "c"}));
  names.SetOutput(0, "");
  EXPECT_EQ(names.Outputs(), Strings{""});
  EXPECT_EQ(names.OutputCount(), 1u);

  names.ResizeInputs(4);
  EXPECT_EQ(names.Inputs(), (Strings{"z", "a much longer name than the rest", "c", ""}));
  names.ResizeOutputs(2);
  names.AppendOutputs({"p", "q"});
  names.AppendInputs({"d"});
  EXPECT_EQ(names.Inputs(), (Strings{"z", "a much longer name than the rest", "c", "", "d"}));
  EXPECT_EQ(names.Outputs(), (Strings{"", "", "p", "q"}));
  EXPECT_EQ(names.FindInput("c"), 2);
  EXPECT_EQ(names.FindOutput("q"), 3);
  EXPECT_EQ(names.FindOutput("z"), -1);

  // A copy is independent of its source.
  PortNames copy(names);
  names.SetInputs({});
  EXPECT_EQ(names.Inputs(), Strings{});
  EXPECT_EQ(names.Outputs(), (Strings{"", "", "p", "q"}));
  EXPECT_EQ(copy.InputCount(), 5u);
  EXPECT_EQ(copy.Input(1), "a much longer name than the rest");

  // A name may be set from another name of the same block.
  copy.SetOutput(3, copy.Input(1));
  EXPECT_EQ(copy.Output(3), "a much longer name than the rest");
  copy.Clear();
  EXPECT_EQ(copy.InputCount() + copy.OutputCount(), 0u);
}

}  // namespace
}  // namespace mirewick

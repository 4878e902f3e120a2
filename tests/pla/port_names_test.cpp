#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Short names live in the object, longer ones in a block: edits that cross between the two, and
// names taken from the object itself, must keep every name.
TEST(PortNames, NamesKeepTheirTextAcrossBothForms) {
  PortNames names({"n12", "n7", "n123456"}, 2);
  names.SetOutput(0, names.Input(0));  // a view of the object's own bytes, other length
  EXPECT_EQ(names.Inputs(), (Strings{"n12", "n7"}));
  EXPECT_EQ(names.Outputs(), Strings{"n12"});

  const std::string wide(60, 'w');
  names.SetInput(1, wide);
  EXPECT_EQ(names.Inputs(), (Strings{"n12", wide}));
  names.SetInput(0, names.Input(1).substr(0, 50));  // from the block into the block
  EXPECT_EQ(names.Input(0), std::string(50, 'w'));
  names.SetInputs({"a", "b"});  // back into the object
  EXPECT_EQ(names.Inputs(), (Strings{"a", "b"}));
  EXPECT_EQ(names.Outputs(), Strings{"n12"});

  for (const Strings& list : {Strings{"x", "y"}, Strings{wide, "y"}}) {
    PortNames source(list, 1);
    PortNames copy(source);
    PortNames moved(std::move(source));
    EXPECT_EQ(source.InputCount() + source.OutputCount(), 0u);
    PortNames assigned;
    assigned = std::move(moved);
    EXPECT_EQ(copy.Inputs(), Strings{list[0]});
    EXPECT_EQ(assigned.Inputs(), Strings{list[0]});
    EXPECT_EQ(assigned.Outputs(), Strings{"y"});
    assigned = copy;
    EXPECT_EQ(assigned.Output(0), "y");
  }
}

}  // namespace
}  // namespace mirewick

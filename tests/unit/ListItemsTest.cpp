// The rows of a list box keep the list rules whether a row is held as a string or, as the
// leading rows of a numbers list are, as its own number made from its index.
#include "ByteStrings.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Lists {
    TForm form{"test", TBorderStyle::bsNone};
    TListBox* list = new TListBox(&form);
    std::vector<std::string> Rows() const { return AsStrings(list->Items); }
};

} // namespace

TEST(ListItems, NumberedRowsFollowTheSameRulesAsStrings) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(5);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    items.Delete(1); // the rows below keep their texts (rule 4)
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "3", "4", "5"}));
    items.Set(0, "x");
    items.Add("6");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"x", "3", "4", "5", "6"}));
    EXPECT_EQ(items.Get(0), "x");
    EXPECT_EQ(items.Get(5), "") << "no such row";
    items.SetNumbers(3); // rows from 3 on are kept
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
    items.SetNumbers(7); // one past the end appends, as writing each row in turn would
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    items.Set(2, "3"); // its own number: nothing changes
    items.Set(7, "8");
    items.Add("10");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "10"}));
    items.Delete(8);
    items.Delete(0);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    items.Add("1");
    items.Add("01");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "01"})) << "only plain decimals";
}

TEST(ListItems, SelectionRulesHoldOnNumberedRows) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(10);
    l.list->SetItemIndex(6);
    items.Delete(2);
    EXPECT_EQ(l.list->ItemIndex(), 5);
    items.Delete(5);
    EXPECT_EQ(l.list->ItemIndex(), -1);
    l.list->SetItemIndex(3);
    items.SetNumbers(8);
    EXPECT_EQ(l.list->ItemIndex(), 3) << "writing rows leaves the index";
}

#include "model/CommandList.h"

#include <gtest/gtest.h>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

class CommandListTest : public ::testing::Test {
protected:
    void SetUp() override { list.reset({"put \"a\"", "put \"b\"", "put \"c\""}, 2); }
    CommandList list;
};

TEST(CommandListNew, HoldsStartAloneSelected)
{
    const CommandList list;
    EXPECT_EQ(list.lines(), Lines{"start"});
    EXPECT_TRUE(list.holdsOnlyStart());
    EXPECT_EQ(list.selected(), 0);
}

TEST_F(CommandListTest, ResetPutsStartFirst)
{
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"a\"", "put \"b\"", "put \"c\""}));
    EXPECT_EQ(list.selected(), 2);
    EXPECT_FALSE(list.holdsOnlyStart());
    list.reset();
    EXPECT_EQ(list.lines(), Lines{"start"});
    EXPECT_EQ(list.selected(), 0);
    EXPECT_THROW(list.reset({"x"}, 2), std::out_of_range);
}

TEST_F(CommandListTest, InsertKeepsTheSelectedLineSelected)
{
    list.insert(1, {"x", "y"});
    EXPECT_EQ(list.lines(), (Lines{"start", "x", "y", "put \"a\"", "put \"b\"", "put \"c\""}));
    EXPECT_EQ(list.selected(), 4);
    EXPECT_EQ(list.line(4), "put \"b\"");
    list.insert(list.count(), {"z"});
    EXPECT_EQ(list.line(6), "z");
    EXPECT_EQ(list.selected(), 4);
}

TEST_F(CommandListTest, RemoveMovesOrClearsTheSelection)
{
    list.remove(1);
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.line(1), "put \"b\"");
    list.remove(1);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"c\""}));
}

TEST_F(CommandListTest, SwapAndSetLine)
{
    list.swap(1, 3);
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"c\"", "put \"b\"", "put \"a\""}));
    EXPECT_EQ(list.selected(), 2);
    list.setLine(2, "input \"x\"");
    EXPECT_EQ(list.line(2), "input \"x\"");
}

TEST_F(CommandListTest, StartAndPositionsPastTheEndAreRefused)
{
    const Lines before = list.lines();
    EXPECT_THROW(list.setLine(0, "x"), std::out_of_range);
    EXPECT_THROW(list.setLine(4, "x"), std::out_of_range);
    EXPECT_THROW(list.insert(0, {"x"}), std::out_of_range);
    EXPECT_THROW(list.insert(5, {"x"}), std::out_of_range);
    EXPECT_THROW(list.remove(0), std::out_of_range);
    EXPECT_THROW(list.remove(4), std::out_of_range);
    EXPECT_THROW(list.swap(0, 1), std::out_of_range);
    EXPECT_THROW(list.swap(1, 4), std::out_of_range);
    EXPECT_THROW(list.select(4), std::out_of_range);
    EXPECT_THROW(list.select(-2), std::out_of_range);
    EXPECT_EQ(list.lines(), before);
    EXPECT_EQ(list.selected(), 2);
    list.select(-1);
    EXPECT_EQ(list.selected(), -1);
}

} // namespace
} // namespace velquin

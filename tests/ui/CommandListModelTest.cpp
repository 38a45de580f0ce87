// The list model over the command list store: the view hears every change,
// a whole new list arrives as one reset, and a bad position changes nothing.
#include "ui/CommandListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

namespace velquin {
namespace {

TEST(CommandListModelTest, ShowsTheStoreAndAnnouncesEachChange)
{
    CommandListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy selection(&model, &CommandListModel::selectedChanged);

    model.insert(1, {"put \"a\"", "put \"b\""});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("put \"b\""));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::ToolTipRole).toString(), QStringLiteral("put \"b\""));

    model.select(2);
    EXPECT_EQ(selection.size(), 1);
    model.setLine(2, "put \"c\"");
    model.swap(1, 2);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(model.lineTexts(), (QStringList{"start", "put \"c\"", "put \"a\""}));

    // Removing a line above the selection moves the selection with its line.
    model.remove(1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(model.selected(), 1);
    EXPECT_EQ(selection.size(), 2);
}

TEST(CommandListModelTest, AHeldRowIsAnnouncedOnceAndOnlyWhenItChanged)
{
    CommandListModel model;
    model.insert(1, {"rep \"a\" \"b\" 0 0 0", "put \"x\""});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Rewritten in passing and back again: the view hears nothing.
    model.holdRowNotices(1);
    model.setLine(1, "rep \"a\" \"b\" 1 0 0");
    model.setLine(1, "rep \"a\" \"b\" 0 0 0");
    model.releaseRowNotices();
    EXPECT_EQ(changed.size(), 0);

    // Rewritten twice to a new text: one notice, at release, for that row;
    // another row is announced at once.
    model.holdRowNotices(1);
    model.setLine(1, "rep \"a\" \"b\" 1 0 0");
    model.setLine(1, "rep \"a\" \"b\" 1 1 0");
    model.setLine(2, "put \"y\"");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).value<QModelIndex>().row(), 2);
    model.releaseRowNotices();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.line(1), "rep \"a\" \"b\" 1 1 0");
}

TEST(CommandListModelTest, WholeListArrivesInOneReset)
{
    CommandListModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    std::vector<std::string> lines(30001, "put \"a\"");
    lines.front() = "start";
    model.reset(std::move(lines), 5);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(inserted.size(), 0);
    EXPECT_EQ(model.rowCount(), 30001);
    EXPECT_EQ(model.selected(), 5);
    EXPECT_FALSE(model.isChanging());
}

TEST(CommandListModelTest, BadPositionsChangeNothing)
{
    CommandListModel model;
    model.insert(1, {"put \"a\""});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    EXPECT_THROW(model.insert(0, {"put \"x\""}), std::out_of_range);
    EXPECT_THROW(model.insert(3, {"put \"x\""}), std::out_of_range);
    EXPECT_THROW(model.remove(0), std::out_of_range);
    EXPECT_THROW(model.reset({"start", "put \"x\""}, 5), std::out_of_range);
    EXPECT_THROW(model.reset({"put \"x\""}, 0), std::invalid_argument);
    EXPECT_EQ(inserted.size(), 0);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(model.lineTexts(), (QStringList{"start", "put \"a\""}));
}

} // namespace
} // namespace velquin

// The production dialog seam shows real message boxes and file dialogs; the
// scripted one answers from its queues and records every call.
#include "ui/DialogSeam.h"
#include "ui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace velquin {
namespace {

// Runs `inspect` on the modal dialog as soon as it is open.
void whenModalOpens(std::function<void(QWidget*)> inspect)
{
    // Arm this before the call that opens the dialog, because that call blocks until the dialog
    // closes. The timer has no parent and lives on the heap, since this function returns long
    // before it fires. Each 10 ms tick runs in the dialog's own event loop; a tick that finds no
    // modal widget does nothing and leaves the timer running.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped first, so that an event loop run inside inspect cannot fire it again. The
            // deletion is deferred because the running lambda, with its copy of inspect, belongs
            // to this timer's connection.
            timer->stop();
            timer->deleteLater();
            inspect(modal);
        }
    });
    timer->start();
}

TEST(DialogSeamTest, QuestionHasTheTitleTheQuestionIconAndYesNo)
{
    // A start value that differs from the expected icon, so the test fails if the lambda never
    // runs.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // Capturing the locals by reference works because ask() does not return until the box is
    // closed, so they outlive the lambda's run.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        // The click ends the modal loop and lets ask() return, so it comes after all the reads.
        box->button(QMessageBox::No)->click();
    });
    // The question goes in with a CR LF break, and the box is expected to hold a plain LF.
    const bool yes = DialogSeam::current().ask(nullptr, QStringLiteral("一行目\r\n二行目"));
    EXPECT_FALSE(yes);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(title, QStringLiteral("Velquin"));
    EXPECT_EQ(text, QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);

    // The earlier timer is spent, so the second question needs a new one. Answering Yes here shows
    // that the false above came from the button and is not a fixed result.
    whenModalOpens([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(DialogSeam::current().ask(nullptr, QStringLiteral("?")));
}

TEST(DialogSeamTest, MessagesHaveTheirIconAndOk)
{
    for (const auto& [kind, expected] : {std::pair{MessageIcon::Warning, QMessageBox::Warning},
                                         std::pair{MessageIcon::Error, QMessageBox::Critical}}) {
        // Declared inside the loop so that what the Warning round read cannot satisfy the Error
        // round.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
        DialogSeam::current().tell(nullptr, QStringLiteral("x"), kind);
        EXPECT_EQ(icon, expected);
        EXPECT_EQ(buttons, QMessageBox::Ok);
    }
}

TEST(DialogSeamTest, FileDialogStartsWhereTheRequestSays)
{
    const QString folder = QDir::tempPath();
    QString directory;
    QStringList filters;
    // Starts as the opposite of the expected AcceptSave, so a lambda that never ran would show.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        mode = dialog->acceptMode();
        dialog->reject();
    });
    FileDialogRequest request;
    request.filter = QStringLiteral("クイックマクロデータ (*.eq3)");
    request.folder = folder;
    request.defaultSuffix = QStringLiteral("eq3");
    // Rejecting the dialog yields an empty name. QString compares null and empty as equal, so
    // either would pass.
    EXPECT_EQ(DialogSeam::current().saveFileName(nullptr, request), QString());
    EXPECT_EQ(directory, QDir(folder).absolutePath());
    EXPECT_EQ(filters, QStringList{request.filter});
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
}

TEST(ScriptedDialogsTest, AnswersInOrderRecordsAndRestoresProduction)
{
    // Kept as an address, since the last check is about identity: the very same object must be
    // current again after the scope.
    DialogSeam* production = &DialogSeam::current();
    {
        // Becomes the current seam on construction and gives the place back when the block ends.
        ScriptedDialogs scripted;
        EXPECT_EQ(&DialogSeam::current(), &scripted);
        // Answers are used first in, first out: "one" takes true, "two" takes false, and "three"
        // finds the queue empty.
        scripted.queueAnswer(true);
        scripted.queueAnswer(false);
        scripted.queueFileName(QStringLiteral("/tmp/a.eq3"));
        EXPECT_TRUE(DialogSeam::current().ask(nullptr, QStringLiteral("one")));
        EXPECT_FALSE(DialogSeam::current().ask(nullptr, QStringLiteral("two")));
        EXPECT_EQ(scripted.unscriptedCalls(), 0);
        EXPECT_FALSE(DialogSeam::current().ask(nullptr, QStringLiteral("three"))); // unscripted: No
        EXPECT_EQ(scripted.unscriptedCalls(), 1);
        DialogSeam::current().tell(nullptr, QStringLiteral("four"), MessageIcon::Warning);
        FileDialogRequest request;
        request.folder = QStringLiteral("/srv/");
        EXPECT_EQ(DialogSeam::current().openFileName(nullptr, request), QStringLiteral("/tmp/a.eq3"));
        EXPECT_EQ(DialogSeam::current().saveFileName(nullptr, request), QString()); // cancelled

        EXPECT_EQ(scripted.messages(), (QStringList{"one", "two", "three", "four"}));
        // Three questions, one message and two file dialogs make six calls, so index 3 is "four"
        // and index 4 the open dialog. messages() above has only four entries because file dialogs
        // add no text.
        ASSERT_EQ(scripted.calls().size(), 6);
        EXPECT_EQ(scripted.calls()[3].icon, MessageIcon::Warning);
        EXPECT_EQ(scripted.calls()[4].kind, ScriptedDialogs::CallKind::OpenFile);
        EXPECT_EQ(scripted.calls()[4].request.folder, QStringLiteral("/srv/"));
        EXPECT_EQ(scripted.lastCall()->kind, ScriptedDialogs::CallKind::SaveFile);
    }
    EXPECT_EQ(&DialogSeam::current(), production);
}

} // namespace
} // namespace velquin

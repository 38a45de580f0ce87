// The command-ID picker Popup2: the context menu of EditCmd, the menu of
// spbAllCmd, and in direct edit mode the menu of mmmCmdidIp.
#include "ui/TForm1.h"

#include "model/CmdIdTable.h"
#include "ui/Popup2Menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>

namespace velquin {

void TForm1::connectPicker()
{
    Popup2 = new Popup2Menu(this);
    connect(Popup2, &QMenu::aboutToShow, this, [this] { runGuarded([this] { Popup2Popup(); }); });
    connect(Popup2, &Popup2Menu::commandChosen, this,
            [this](QAction* item) { runGuarded([this, item] { mmmF011Click(item); }); });

    bindCommand({Popup2->cutAction()}, &TForm1::mmmCutEcClick);
    bindCommand({Popup2->copyAction()}, &TForm1::mmmCpyEcClick);
    bindCommand({Popup2->pasteAction()}, &TForm1::mmmPstEcClick);
    bindCommand({Popup2->deleteAction()}, &TForm1::mmmDelEcClick);
    bindCommand({Popup2->selectAllAction()}, &TForm1::mmmSalEcClick);
    bindCommand({spbAllCmd}, &TForm1::spbAllCmdClick);

    // Popup2 replaces the edit box's standard context menu.
    EditCmd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EditCmd, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { runGuarded([this, pos] { runPopup2(EditCmd->mapToGlobal(pos), true); }); });
}

void TForm1::runPopup2(const QPoint& screenPos, bool withTextEditItems)
{
    if (!withTextEditItems)
        Popup2->setTextEditItemsVisible(false);
    Popup2->exec(screenPos);
    // The next right click in EditCmd finds them again.
    Popup2->setTextEditItemsVisible(true);
}

void TForm1::spbAllCmdClick()
{
    // Below the button, its left edges in line with the menu's.
    runPopup2(spbAllCmd->mapToGlobal(QPoint(0, spbAllCmd->height())), false);
}

void TForm1::Popup2Popup()
{
    const std::initializer_list<QAction*> items = {Popup2->cutAction(), Popup2->copyAction(), Popup2->pasteAction(),
                                                   Popup2->deleteAction(), Popup2->selectAllAction()};
    for (QAction* item : items)
        item->setEnabled(true);
    if (!EditCmd->hasSelectedText()) {
        Popup2->cutAction()->setEnabled(false);
        Popup2->copyAction()->setEnabled(false);
        Popup2->deleteAction()->setEnabled(false);
    }
    // An empty box counts as wholly selected.
    if (EditCmd->selectedText() == EditCmd->text())
        Popup2->selectAllAction()->setEnabled(false);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* content = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (content == nullptr || !content->hasText())
        Popup2->pasteAction()->setEnabled(false);
}

void TForm1::mmmF011Click(QAction* item)
{
    const QString text = QString::fromStdString(CmdIdToText(item->data().toInt()));
    if (isDirectEditMode()) {
        // Replaces the memo's selection, or goes in at the caret.
        TxtEdit->insertPlainText(text);
        return;
    }
    // EditCmdChange shows the description and writes the line.
    EditCmd->setText(text);
}

void TForm1::mmmCutEcClick()
{
    EditCmd->cut();
}

void TForm1::mmmCpyEcClick()
{
    EditCmd->copy();
}

void TForm1::mmmPstEcClick()
{
    EditCmd->paste();
}

void TForm1::mmmDelEcClick()
{
    // The selection goes; the clipboard stays as it is.
    if (EditCmd->hasSelectedText())
        EditCmd->del();
}

void TForm1::mmmSalEcClick()
{
    EditCmd->selectAll();
}

} // namespace velquin

// The add commands and the change handlers of the editor panels.
#include "ui/TForm1.h"

#include "model/CmdIdTable.h"
#include "model/MacroLine.h"
#include "ui/EditText.h"
#include "ui/PutCharacter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <vector>

namespace velquin {

namespace {

// The text of an edit box as a quoted argument, exactly as typed.
std::string quoted(const QLineEdit* edit)
{
    return '"' + edit->text().toStdString() + '"';
}

// Each box adds one argument, so the order of the array is the order of the flags in the line.
// With the first of three boxes checked it appends 1, 0, 0.
template <std::size_t N>
void appendFlags(std::vector<std::string>& args, const std::array<QCheckBox*, N>& boxes)
{
    for (const QCheckBox* box : boxes)
        args.emplace_back(box->isChecked() ? "1" : "0");
}

} // namespace

void TForm1::addCommand(CommandKind kind)
{
    // While the memo holds the commands, the new one goes into its text and the list is left
    // alone.
    if (isDirectEditMode()) {
        directEditAdd(kind);
        return;
    }
    const int at = m_list->selected() + 1;
    m_list->insert(at, {DefaultLine(kind)});
    // The order matters: ShowCurrentLine opens the panel that fits the selected line, and
    // FocusCurrentEditor looks for the panel that is open.
    selectLine(at);
    ShowCurrentLine();
    FocusCurrentEditor();
}

void TForm1::mmmKeyClick()
{
    addCommand(CommandKind::Cmdid);
}
void TForm1::mmmStrClick()
{
    addCommand(CommandKind::Put);
}
void TForm1::mmmStr2Click()
{
    addCommand(CommandKind::Input);
}
void TForm1::mmmFindClick()
{
    addCommand(CommandKind::Find);
}
void TForm1::mmmRepClick()
{
    addCommand(CommandKind::Rep);
}
void TForm1::mmmRep2Click()
{
    addCommand(CommandKind::Repal);
}
void TForm1::mmmConvClick()
{
    addCommand(CommandKind::Conv);
}

void TForm1::writeSelectedLine(const std::string& line)
{
    // Only a line after start can be written; the panels of those lines are
    // the only ones with controls.
    const int selected = m_list->selected();
    if (selected <= 0 || selected >= m_list->count())
        return;
    // Filling a panel can run the change handlers too, so a line that already reads the same is
    // not written again.
    if (m_list->line(selected) != line)
        m_list->setLine(selected, line);
}

void TForm1::showCmdId(const QString& text)
{
    PutText(EditCmd, text);
    const CmdIdDescription verdict = DescribeCmdId(text.toStdString());
    PnlCmdId->setText(QString::fromStdString(verdict.description));
    PnlCmdId->setToolTip(PnlCmdId->text()); // the whole of a description too long for the box
}

void TForm1::EditCmdChange()
{
    showCmdId(EditCmd->text());
    writeSelectedLine(BuildLine(CommandKind::Cmdid, {EditCmd->text().toStdString()}));
}

void TForm1::EditStrChange()
{
    const QString typed = EditStr->text();
    const QString kept = PutCharacter(typed);
    if (kept != typed)
        EditStr->setText(kept); // runs this handler once more, nested
    // The box is read again here, so the kept character is written and not the typed text. After a
    // nested run the line already matches and stays untouched.
    writeSelectedLine(BuildLine(CommandKind::Put, {quoted(EditStr)}));
}

void TForm1::EditStr2Change()
{
    writeSelectedLine(BuildLine(CommandKind::Input, {quoted(EditStr2)}));
}

void TForm1::EditFindChange()
{
    std::vector<std::string> args{quoted(EditFind)};
    appendFlags(args, ChkFind);
    writeSelectedLine(BuildLine(CommandKind::Find, args));
}

void TForm1::EditRepFChange()
{
    // Search text, replacement, then flags: ShowCurrentLine reads them back from tokens 1, 2 and 3
    // onwards, so both places must change together.
    std::vector<std::string> args{quoted(EditRepF), quoted(EditRepR)};
    appendFlags(args, ChkRer1);
    writeSelectedLine(BuildLine(CommandKind::Rep, args));
}

void TForm1::EditRepF2Change()
{
    std::vector<std::string> args{quoted(EditRepF2), quoted(EditRepR2)};
    appendFlags(args, ChkRer2);
    writeSelectedLine(BuildLine(CommandKind::Repal, args));
}

void TForm1::ChkC1Click()
{
    // Here the flags come first and the mode last; ShowCurrentLine expects the mode in token 7.
    std::vector<std::string> args;
    appendFlags(args, ChkC);
    // The last button is not asked: if none of the first three is checked, the mode is 3.
    const char* mode = Rad[0]->isChecked() ? "0" : Rad[1]->isChecked() ? "1" : Rad[2]->isChecked() ? "2" : "3";
    args.emplace_back(mode);
    writeSelectedLine(BuildLine(CommandKind::Conv, args));
}

} // namespace velquin

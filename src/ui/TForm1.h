#pragma once
// The main window holds the command list on the left, the editor panel of
// the selected line on the right, the tool bar, the main menu and the list's
// context menu. Its implementation is split by area:
//   TForm1.cpp            construction of every control, menu and button
//   TForm1Hub.cpp         display of the selected line, focus, selection, command states
//   TForm1Editors.cpp     add commands and the panels' change handlers
//   TForm1ListEdit.cpp    delete, move, duplicate, clear
//   TForm1Startup.cpp     start-up, settings, closing
//   TForm1Files.cpp       open, insert, save, import, drop
//   TForm1Picker.cpp      the command-ID picker Popup2
//   TForm1DirectEdit.cpp  direct edit mode
//   TForm1Tools.cpp       the rewrite tools, code export, options, help, about
//   TForm1History.cpp     undo and redo of the command list
//   TForm1RecentFiles.cpp the recently used macro files
//   TForm1Assist.cpp      command-ID completion, live checking of direct edit
//   TForm1Recorded.cpp    where the recorded macro is kept, the notice of a new recording
// The header follows the same order. Only construction and what tests and
// the benchmark set up are public; the handlers run from the window's own
// controls.

#include "model/ListHistory.h"
#include "model/MacroLine.h"
#include "platform/Settings.h"
#include "ui/CommandListModel.h"
#include "ui/DialogSeam.h"
#include "ui/FileDialogMemory.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace velquin {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `startupArgument` is the program's first command-line argument ("" for
    // none), the macro file that start-up opens last.
    explicit TForm1(const QString& startupArgument = QString(), QWidget* parent = nullptr);
    ~TForm1() override;

    // Tests and the benchmark set up and check the list, the settings and
    // the dialog folders through these.
    CommandListModel& listModel() { return *m_list; }
    const CommandListModel& listModel() const { return *m_list; }
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    // Returns the file WriteSettings writes, the configuration folder's Tardo.ini.
    const std::filesystem::path& settingsFilePath() const { return m_settingsFile; }
    FileDialogMemory& fileDialogs() { return m_fileDialogs; }
    const QString& startupArgument() const { return m_startupArgument; }
    // Returns the index ShowCurrentLine showed last (-1 before the first).
    int shownIndex() const { return m_shownIndex; }
    // Direct edit mode is on exactly while PnlEdit is shown.
    bool isDirectEditMode() const;
    // Selects line `index` in the store and in List1. A selection the
    // program makes is no click: List1Click does not run.
    void selectLine(int index);
    // Shows the selected line in its editor panel and updates the command
    // states (after the list changed without a command).
    void ShowCurrentLine();
    // Sets the program mmmExecClick starts ("" means this program itself).
    void setSecondCopyProgram(const QString& path) { m_secondCopyProgram = path; }
    // Sets the help contents page ("" means the one beside the program).
    void setHelpDocumentPath(const QString& path) { m_helpDocumentPath = path; }
    // Reads the recorded macro now and, from then on, at each activation of
    // the window (off the GUI thread); a bar above the list tells when it
    // differs from what the window read or saved last. The program turns
    // it on.
    void watchRecordedMacro();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // --- Construction (TForm1.cpp) ------------------------------------------
    void buildToolBar(QWidget* client);
    void buildEditorPanels(QWidget* client);
    void buildMenus();
    void buildPopup1();
    void connectHandlers();
    // Each later area connects its handlers in a function of its own file.
    void connectAreas();
    QFrame* newPanel(QWidget* parent, const char* name);
    QLabel* newLabel(QWidget* parent, const QString& text, int left, int top, int width = 0,
                     const char* name = nullptr);
    QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
    // Makes the flag check boxes of a find or replace panel, one under
    // another from `top` down, each as wide as the panel.
    struct FlagBox {
        const char* name;
        QString text;
    };
    template <std::size_t N>
    std::array<QCheckBox*, N> newFlagBoxes(QWidget* panel, int top, const FlagBox (&flags)[N]);
    QLineEdit* newEdit(QWidget* parent, const char* name, int left, int top, int width);
    QLineEdit* newLabeledEdit(QWidget* panel, const QString& caption, const char* labelName, const char* editName,
                              int left, int top, int width);
    QAction* newAction(QMenu* menu, const char* name, const QString& text,
                       const QKeySequence& shortcut = QKeySequence());
    QMenu* newSubmenu(QMenu* menu, const char* name, const QString& text);
    QToolButton* newToolButton(QWidget* parent, const char* name, const QString& hint, int left);
    void keepMenuShortcuts(QWidget* widget);
    // eventFilter calls these, one per area. Each returns true when it used
    // the event up.
    bool sharedAccessKeyEvent(QObject* watched, QEvent* event);
    bool menuShortcutEvent(QObject* watched, QEvent* event);
    // Runs one event handler: an exception that escapes it is shown in an
    // error box with the application title, and the program carries on.
    void runGuarded(const std::function<void()>& handler);
    // Connects every item (QAction or QAbstractButton) to `handler`, run
    // through runGuarded.
    void bindCommand(std::initializer_list<QObject*> items, void (TForm1::*handler)());
    DialogSeam& dialogs() const { return DialogSeam::current(); }

    // --- Hub (TForm1Hub.cpp) ------------------------------------------------
    void FocusCurrentEditor();
    void FormShow();
    void List1Click();
    void mmmNextClick();
    void mmmPrevClick();
    void UpdateCommandStates();
    void Popup1Popup();
    void syncListView(int index);
    void onListCurrentChanged(int row);
    void showPanel(QFrame* panel);

    // --- Command editors (TForm1Editors.cpp) --------------------------------
    void mmmKeyClick();
    void mmmStrClick();
    void mmmStr2Click();
    void mmmFindClick();
    void mmmRepClick();
    void mmmRep2Click();
    void mmmConvClick();
    void EditCmdChange();
    void EditStrChange();
    void EditStr2Change();
    void EditFindChange();
    void EditRepFChange();
    void EditRepF2Change();
    void ChkC1Click();
    // Shows `text` in EditCmd (raising its change event when it differs)
    // and its description in PnlCmdId.
    void showCmdId(const QString& text);
    // Inserts the default line of `kind` after the selection; in direct
    // edit mode types it into the memo instead.
    void addCommand(CommandKind kind);
    void writeSelectedLine(const std::string& text);
    void writeFindLine();
    std::array<QFrame*, 8> editorPanels() const;

    // --- List editing (TForm1ListEdit.cpp) ----------------------------------
    void mmmDelClick();
    void mmmUpClick();
    void mmmDownClick();
    void mmmReplClick();
    void mmmNewClick();

    // --- Start-up, settings, closing (TForm1Startup.cpp) --------------------
    void FormCreate();
    // Writes the three keys of section Data as the window holds them; the
    // recent files stay as the file holds them now.
    void WriteSettings();
    // Works as WriteSettings, with `changeRecent` applied to the recent
    // files as the file holds them now (another copy of the program may have
    // changed them), in one write; the window then holds that list. A
    // settings file that would not read back whole is not written: the
    // change is made in memory, and the user is told once.
    void writeSettings(const std::function<void(std::vector<std::string>&)>& changeRecent);
    void tellSettingsKeptInMemory();
    void mmmExitClick();
    // Returns true when the window may close, asking if there is anything to lose.
    bool FormCloseQuery();

    // --- Files (TForm1Files.cpp) --------------------------------------------
    void connectFileCommands();
    void mmmOpenClick();
    void mmmRecOpenClick();
    void mmmInsFileClick();
    void mmmInsRegClick();
    void mmmSaveClick();
    void mmmRecSaveClick();
    void mmmEqmToEq3Click();
    // Checks, confirms, reads and decodes one *.eq3 file, replacing the list.
    void OpenMacroFile(const QString& path);
    enum class SaveTarget { File, RecordedMacro };
    // Encodes the whole list, stops at the first faulty line, and stores the
    // image in a file chosen in Save1 or as the recorded macro.
    void SaveMacro(SaveTarget target);
    // Checks, confirms and imports one *.eqm file, replacing the list.
    // The import asks before it replaces the list: always from the menu and
    // when dropped, at start-up only when the list holds more than start.
    enum class ImportQuestion { Always, WhenListHoldsMore };
    void ImportV2Macro(const QString& path, ImportQuestion question = ImportQuestion::Always);
    // Start-up ends by passing the first command-line argument, in its long
    // form, to OpenMacroFile ("" opens nothing).
    void openStartupFile(const QString& argument);
    // Imports a dropped *.eqm file and passes any other dropped file to
    // OpenMacroFile, as the menu commands would.
    void openDroppedFile(const QString& path);
    // The list becomes `macro`, a decoded whole macro (start first).
    void replaceListWith(std::vector<std::string> macro);
    // The lines of `macro` after its start go in after the selected line.
    void insertIntoList(std::vector<std::string> macro);
    // It runs after a macro file was opened, inserted, saved or imported.
    void rememberDialogPath(const QString& path);
    // Returns the local file a drag carries when the command it would run
    // is enabled, else "".
    QString droppedFilePath(const QDropEvent* event) const;

    // --- Picker (TForm1Picker.cpp) ------------------------------------------
    void connectPicker();
    void spbAllCmdClick();
    void Popup2Popup();
    // A host-command leaf of Popup2 was chosen.
    void mmmF011Click(QAction* item);
    void mmmCutEcClick();
    void mmmCpyEcClick();
    void mmmPstEcClick();
    void mmmDelEcClick();
    void mmmSalEcClick();
    // Runs Popup2 at `screenPos` until it closes; the text-edit items show
    // only with `withTextEditItems`.
    void runPopup2(const QPoint& screenPos, bool withTextEditItems);

    // --- Direct edit (TForm1DirectEdit.cpp) ---------------------------------
    void connectDirectEdit();
    void mmmDedtmClick();
    void mmmEdtmSaveClick();
    void mmmEdtmCanClick();
    void mmmEditRldClick();
    void TxtEditChange();
    void mmmCmdidIpClick();
    void LockForDirectEdit();
    void UnlockAfterDirectEdit();
    void LoadEditorFromList();
    void LeaveDirectEdit();
    // In direct edit mode an add command types its default line into the memo.
    void directEditAdd(CommandKind kind);
    // Marks the memo as holding no unapplied changes.
    void markDirectEditUnchanged();
    // Returns the tool buttons and menu items that are off during the mode.
    QList<QObject*> directEditLockedItems() const;
    // Turns undo, redo and the recent files off and on with PnlEdit, and
    // moves the focus from TxtEdit with Ctrl+Tab.
    bool directEditEvent(QObject* watched, QEvent* event);

    // --- Command-ID completion and live checking (TForm1Assist.cpp) ---------
    // EditCmd completes command names. The direct edit text is highlighted
    // and checked as saving checks it, and LabEditFault names the first
    // faulty line in PnlMsg.
    void connectAssists();
    class DirectEditHighlighter* m_directEditHighlighter = nullptr;

    // --- Tools and dialogs (TForm1Tools.cpp) --------------------------------
    void connectToolCommands();
    void mmmTo1Click();
    void mmmCv1Click();
    void mmmCv2Click();
    // Exports code for mmmEepi and mmmOrvc. The item's data is its tag (1
    // for the plug-in target, anything else for Orvantic).
    void mmmEepiClick(const QAction* item);
    void mmmOptionClick();
    void mmmAboutClick();
    void mmmHelpTopicClick();
    void mmmExecClick();
    // The list becomes a rewrite's result (start first), start selected.
    void replaceListAfterRewrite(std::vector<std::string> lines);

    // --- State ----------------------------------------------------------------
    CommandListModel* m_list;
    Settings m_settings;
    std::filesystem::path m_settingsFile;
    // The settings file would not read back whole once written: it is left
    // as it is, and the settings live in memory until the program ends.
    bool m_settingsInMemory = false;
    bool m_toldSettingsInMemory = false;
    FileDialogMemory m_fileDialogs;
    QString m_startupArgument;
    int m_shownIndex = -1;
    int m_programSelects = 0;
    class HelpWindow* m_helpWindow = nullptr;
    QString m_secondCopyProgram;
    QString m_helpDocumentPath;

    // --- Controls, made in TForm1.cpp (Popup2 in TForm1Picker.cpp) -----------
    // Tool bar.
    QToolButton* spbNew;
    QToolButton* spbOpen;
    QToolButton* spbSave;
    QToolButton* spbRecOpen;
    QToolButton* spbRecSave;
    QToolButton* spbIns;
    QToolButton* spbRegIns;
    QToolButton* spbUp;
    QToolButton* spbDown;
    QToolButton* spbRepl;
    QToolButton* spbDel;
    QToolButton* spb1;
    QToolButton* spb2;
    QToolButton* spb3;
    QToolButton* spb4;
    QToolButton* spb5;
    QToolButton* spb6;
    QToolButton* spb7;
    QToolButton* spbDedtm;
    QToolButton* spbOption;

    // List and frame.
    QLabel* LabList;
    QListView* List1;
    QFrame* PnlBack;
    QLabel* PnlMsg;

    // Editor panels.
    QFrame* PnlNone;
    QFrame* PnlCmd;
    QLineEdit* EditCmd;
    QToolButton* spbAllCmd;
    QLabel* PnlCmdId;
    QFrame* PnlStr;
    QLineEdit* EditStr;
    QFrame* PnlStr2;
    QLineEdit* EditStr2;
    QFrame* PnlFind;
    QLineEdit* EditFind;
    std::array<QCheckBox*, 6> ChkFind; // Chk1 .. Chk6
    QFrame* PnlRep;
    QLineEdit* EditRepF;
    QLineEdit* EditRepR;
    std::array<QCheckBox*, 3> ChkRer1; // ChkRer11 .. ChkRer13
    QFrame* PnlRep2;
    QLineEdit* EditRepF2;
    QLineEdit* EditRepR2;
    std::array<QCheckBox*, 4> ChkRer2; // ChkRer21 .. ChkRer24
    QFrame* PnlConv;
    std::array<QCheckBox*, 6> ChkC;   // ChkC1 .. ChkC6
    std::array<QRadioButton*, 4> Rad; // Rad1 .. Rad4

    // Direct edit panel.
    QFrame* PnlEdit;
    QLabel* LabEdit;
    QPushButton* BtnEditOk;
    QPushButton* BtnEditCan;
    QPushButton* BtnEditRld;
    QPlainTextEdit* TxtEdit;

    // Menu1.
    QMenu* mmmFile;
    QAction* mmmNew;
    QAction* mmmOpen;
    QAction* mmmSave;
    QAction* mmmRecOpen;
    QAction* mmmRecSave;
    QMenu* mmmIns;
    QAction* mmmInsFile;
    QAction* mmmInsReg;
    QMenu* mmmEqmImp;
    QAction* mmmEqmToEq3;
    QAction* mmmExec;
    QAction* mmmExit;
    QMenu* mmmEdit;
    QMenu* mmmCmd;
    QAction* mmmKey;
    QAction* mmmStr;
    QAction* mmmStr2;
    QAction* mmmFind;
    QAction* mmmRep;
    QAction* mmmRep2;
    QAction* mmmConv;
    QMenu* mmmEdtm;
    QAction* mmmDedtm;
    QAction* mmmEdtmSave;
    QAction* mmmEdtmCan;
    QAction* mmmEditRld;
    QAction* mmmCmdidIp;
    QAction* mmmRepl;
    QAction* mmmDel;
    QAction* mmmUp;
    QAction* mmmDown;
    QAction* mmmNext;
    QAction* mmmPrev;
    QMenu* mmmTool;
    QAction* mmmTo1;
    QAction* mmmCv1;
    QAction* mmmCv2;
    QMenu* mmmCode;
    QAction* mmmEepi;
    QAction* mmmOrvc;
    QAction* mmmOption;
    QMenu* mmmHelp;
    QAction* mmmHelpTopic;
    QAction* mmmAbout;

    // Popup1, the context menu of List1.
    QMenu* Popup1;
    QMenu* mmmCmdP;
    QAction* mmmKeyP;
    QAction* mmmStrP;
    QAction* mmmStr2P;
    QAction* mmmFindP;
    QAction* mmmRepP;
    QAction* mmmRep2P;
    QAction* mmmConvP;
    QAction* mmmUpP;
    QAction* mmmDownP;
    QAction* mmmReplP;
    QAction* mmmDelP;
    QAction* mmmDedtmP;

    // Popup2, the host-command picker.
    class Popup2Menu* Popup2 = nullptr;

    // --- Undo and redo (TForm1History.cpp) ------------------------------------
    // Every handler is one step: runGuarded opens it, the list records what
    // changes, and the outermost runGuarded pushes it onto m_history.
    void connectHistory();
    void mmmUndoClick();
    void mmmRedoClick();
    void beginListStep(QLineEdit* typingBox);
    void endListStep();
    // After an undo or redo, selects and shows `index`.
    void showAfterHistoryStep(int index);
    void updateHistoryItems();
    ListHistory m_history;
    bool m_historyItemsShown = false; // It is set from connectHistory to the destructor.
    int m_stepDepth = 0;
    std::vector<LineSplice> m_journal;
    // It counts the journal entries made while ShowCurrentLine filled the panels.
    std::size_t m_displayEntries = 0;
    int m_stepSelected = 0;
    QLineEdit* m_stepTypingBox = nullptr;
    // It holds the box a text change handler is about to run for, or nullptr.
    QLineEdit* m_typingBox = nullptr;
    // Counts focus and selection changes: typing merges only within one count.
    unsigned m_mergeBreaks = 0;
    unsigned m_stepMergeBreaks = 0;
    QAction* mmmUndo;
    QAction* mmmRedo;

    // --- Recent files (TForm1RecentFiles.cpp) ---------------------------------
    void connectRecentFiles();
    void mmmRecentFileClick(int index);
    void mmmRecentClearClick();
    // After a macro file was opened or saved, `path` goes first in the list,
    // written with the other settings in one write.
    void rememberRecentFile(const QString& path);
    void forgetRecentFile(const QString& path);
    void fillRecentMenu();
    QMenu* mmmRecent;
    std::array<QAction*, 8> mmmRecentFile; // mmmRecent1 .. mmmRecent8
    QAction* mmmRecentNone;
    QAction* mmmRecentClear;

    // --- The recorded macro's place and notice (TForm1Recorded.cpp) ------------
    // Tells where the recorded macro is kept and why, as tardo-macro does.
    static QString registryLocationText();
    void buildRecordedNotice(QWidget* client);
    void connectRecordedNotice();
    // After the window read or saved the recorded macro, that is what it knows.
    void knowRecordedMacro(const std::vector<std::uint16_t>& image);
    void BtnRecNoticeIgnoreClick();
    // Shows or hides PnlRecNotice; the controls below it move to make room.
    void showRecordedNotice(bool shown);
    void recordedMacroActivated();
    // Puts the button's hint and the registry file into its tool tip when
    // the tip is about to show.
    bool recordedMacroTipEvent(QObject* watched, QEvent* event);
    void updateRecordedMacroTip(QToolButton* button);
    class RecordedMacroWatch* m_recordedWatch = nullptr;
    bool m_watchesRecordedMacro = false;
    QFrame* PnlRecNotice;
    QLabel* LabRecNotice;
    QPushButton* BtnRecNoticeOpen;
    QPushButton* BtnRecNoticeIns;
    QPushButton* BtnRecNoticeIgnore;
};

} // namespace velquin

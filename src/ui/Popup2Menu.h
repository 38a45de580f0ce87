#pragma once
// The command-ID picker: a popup menu that follows the host editor's own
// menus. Each host-command leaf carries its command number as the action's
// data (an int); after the tree come the separator "mmm000Ec" and the
// submenu "mmmTxtEc" with the text-edit items of the cmdid edit box.

#include <QMenu>

#include <cstdint>
#include <span>
#include <string_view>

class QAction;

namespace velquin {

// One row of the host-command tree, in menu order. `depth` 0 is the top
// level of the picker; a submenu holds the rows of greater depth that
// follow it.
struct Popup2Row {
    enum class Kind : std::uint8_t { Submenu, Command, Separator };
    std::uint8_t depth;
    Kind kind;
    std::string_view caption; // Japanese, with its access key; shown translated
    std::int32_t tag;         // host command number (Command rows only)
    bool enabled;
};

class Popup2Menu : public QMenu {
    Q_OBJECT

public:
    explicit Popup2Menu(QWidget* parent = nullptr);

    // The host-command tree; its captions are translated in this class's
    // context.
    static std::span<const Popup2Row> rows();

    // The host-command leaves, in menu order.
    const QList<QAction*>& commandActions() const { return m_commands; }
    // The leaf carrying `tag`, or nullptr.
    QAction* commandAction(int tag) const;

    QAction* textEditSeparator() const { return m_textEditSeparator; } // mmm000Ec
    QMenu* textEditMenu() const { return m_textEditMenu; }             // mmmTxtEc
    QAction* cutAction() const { return m_cut; }                       // mmmCutEc
    QAction* copyAction() const { return m_copy; }                     // mmmCpyEc
    QAction* pasteAction() const { return m_paste; }                   // mmmPstEc
    QAction* deleteAction() const { return m_delete; }                 // mmmDelEc
    QAction* selectAllAction() const { return m_selectAll; }           // mmmSalEc

    // Shows or hides the separator and the text-edit submenu; they serve
    // the cmdid edit box only.
    void setTextEditItemsVisible(bool visible);
    bool textEditItemsVisible() const;

signals:
    // A host-command leaf was chosen; its data holds the command number.
    void commandChosen(QAction* item);

private:
    void buildCommandTree();
    void buildTextEditItems();

    QList<QAction*> m_commands;
    QAction* m_textEditSeparator = nullptr;
    QMenu* m_textEditMenu = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_selectAll = nullptr;
};

} // namespace velquin

#pragma once
// Completion of command names in the cmdid editor: while the user types, a
// list of the names that contain the typed text (any letter case), each with
// its description. Choosing one (Enter or a click) puts the name, spelled as
// the command ID table spells it, into the box; the box's own change handler
// then does with it what it does with any text. Only the user's typing opens
// the list, and highlighting an entry changes nothing.

#include <QAbstractTableModel>
#include <QCompleter>

class QLineEdit;

namespace velquin {

// The command ID table as two columns: the name, its description.
class CmdIdNameModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class CmdIdCompleter : public QCompleter {
    Q_OBJECT
public:
    // Serves `edit` (its parent); `edit` keeps no QLineEdit completer of its
    // own, so nothing but a choice writes into it.
    explicit CmdIdCompleter(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(const QString& text);
    void chosen(const QString& name);

    QLineEdit* m_edit;
    // Set while the box undoes or redoes a key's edit: that is no typing,
    // so it opens no list.
    bool m_undoing = false;
};

} // namespace velquin

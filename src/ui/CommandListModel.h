#pragma once
// The list model that List1 shows: a view of the command list store, so the
// two never differ. Every change of the store goes through this model, which
// tells the view in one step (a whole new list is one reset, so a long macro
// appears at once).

#include "model/CommandList.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace velquin {

class CommandListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CommandListModel(QObject* parent = nullptr);

    const CommandList& list() const { return m_list; }
    int count() const { return static_cast<int>(m_list.count()); }
    std::string line(int index) const;
    QString lineText(int index) const;
    // Every line as text, `start` first.
    QStringList lineTexts() const;

    int selected() const { return m_list.selected(); }
    // Selects line `index` (-1 for none); emits selectedChanged.
    void select(int index);

    // The changes of the store (see CommandList for the rules on index 0).
    void setLine(int index, std::string text);
    void insert(int at, std::vector<std::string> lines);
    void remove(int index);
    void swap(int a, int b);
    // The list becomes `lines`, a whole macro (`start` first; see
    // CommandList), with `selected` selected.
    void reset(std::vector<std::string> lines = {std::string(kStartLine)}, int selected = 0);

    // While held, rewriting line `index` tells the view nothing; release
    // tells it once, and only when the line's text then differs from its
    // text at hold. Filling a panel rewrites the selected line several times
    // in passing, and every notice would make the view lay out all its rows
    // again on the next key.
    void holdRowNotices(int index);
    void releaseRowNotices();

    // Applies a splice of the store (see CommandList::apply), telling the
    // view in the cheapest way that fits.
    void apply(LineSplice& splice);
    // Records every change in `journal` (nullptr stops; see CommandList).
    void setJournal(std::vector<LineSplice>* journal) { m_list.setJournal(journal); }

    // True while a change of the list is being applied: the view's own
    // adjustments of its current row in that time are no user selection.
    bool isChanging() const { return m_changing > 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The store's selection changed (by select, or by a change of the list).
    void selectedChanged(int index);

private:
    void announceSelection(int before);

    CommandList m_list;
    int m_changing = 0;
    int m_heldRow = -1;
    std::string m_heldText; // the held row's text at hold
};

} // namespace velquin

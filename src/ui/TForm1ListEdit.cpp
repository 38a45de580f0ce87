// Delete, move, duplicate and clear: the commands that change the list as a
// whole. The command states keep start from being deleted, duplicated or
// moved, so the handlers do not test the position again.
#include "ui/TForm1.h"

#include <string>

namespace velquin {

void TForm1::mmmDelClick()
{
    if (m_settings.deleteMessage == 1 && !dialogs().ask(this, tr("選択項目のデータ削除してもよろしいですか？")))
        return;
    const int i = m_list->selected();
    m_list->remove(i);
    selectLine(i < m_list->count() ? i : i - 1);
    ShowCurrentLine();
}

void TForm1::mmmUpClick()
{
    const int i = m_list->selected();
    m_list->swap(i - 1, i);
    selectLine(i - 1);
    ShowCurrentLine();
}

void TForm1::mmmDownClick()
{
    const int i = m_list->selected();
    m_list->swap(i, i + 1);
    selectLine(i + 1);
    ShowCurrentLine();
}

void TForm1::mmmReplClick()
{
    const int i = m_list->selected();
    m_list->insert(i + 1, {m_list->line(i)});
    selectLine(i + 1);
    ShowCurrentLine();
}

void TForm1::mmmNewClick()
{
    if (!dialogs().ask(this, tr("命令リストのデータをクリアしてもよろしいですか？")))
        return;
    m_list->reset();
    selectLine(0);
    ShowCurrentLine();
}

} // namespace velquin

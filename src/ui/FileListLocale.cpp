/*
 * Replaces the displayed text of the size, type and date columns in a file dialog's list, and
 * leaves other roles and columns to the base proxy.
 */
#include "ui/FileListLocale.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace velquin {

QVariant FileListLocale::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model knows only its own indexes, so the proxy's index is mapped before fileInfo
    // takes it.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    const QLocale locale;
    switch (index.column()) {
    case 1: // size
        if (info.isFile())
            return locale.formattedDataSize(info.size());
        break;
    case 2: // type
        // A root is a directory too, so testing isDir first would show drives as folders.
        if (info.isRoot())
            return tr("ドライブ");
        if (info.isDir())
            return tr("フォルダー");
        break;
    case 3: // date modified
        return locale.toString(info.lastModified(), QLocale::ShortFormat);
    default: break;
    }
    return QIdentityProxyModel::data(index, role);
}

void UseWindowLocale(QFileDialog& dialog)
{
    // As the proxy's parent, the dialog deletes it.
    dialog.setProxyModel(new FileListLocale(&dialog));
}

} // namespace velquin

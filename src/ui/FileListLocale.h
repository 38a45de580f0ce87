#pragma once
// The file list of Qt's own file dialog in the window's language. Qt's file
// model writes sizes and dates in the system's locale, whatever the
// program's, and names folders and drives in English where its Japanese
// translation has no entry; this proxy writes them with the default locale.

#include <QIdentityProxyModel>

class QFileDialog;

namespace velquin {

class FileListLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Puts a FileListLocale between `dialog` and its file model (a native
// dialog has none and speaks the desktop's language).
void UseWindowLocale(QFileDialog& dialog);

} // namespace velquin

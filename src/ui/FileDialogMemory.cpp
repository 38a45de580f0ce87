/*
 * Turns each opened, saved or imported path into the folder and proposed name that later dialog
 * requests carry. The remember methods split the path with folderOf and nameOf and write the three
 * dialog states; the request methods read one state each and add a translated filter. startIn
 * overwrites folders and names alike, so calling it after a file was remembered loses that memory.
 */
#include "ui/FileDialogMemory.h"

#include <QCoreApplication>

namespace velquin {

const char* const FileDialogMemory::kOpenFilter = QT_TRANSLATE_NOOP("velquin::FileDialogMemory",
                                                                    "クイックマクロデータ (*.eq3)");
const char* const FileDialogMemory::kSaveFilter = QT_TRANSLATE_NOOP("velquin::FileDialogMemory",
                                                                    "クイックマクロデータ(*.eq3)");
const char* const FileDialogMemory::kImportFilter = QT_TRANSLATE_NOOP("velquin::FileDialogMemory",
                                                                      "EmEditor v2 形式のクイックマクロデータ (*.eqm)");

namespace {

// Looks a filter up when a request is made, since QT_TRANSLATE_NOOP only marks the text. Both must
// name the same context, or the Japanese source text comes back.
QString translated(const char* filter)
{
    return QCoreApplication::translate("velquin::FileDialogMemory", filter);
}

} // namespace

QString FileDialogMemory::folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Keeping the slash turns "/x.eq3" into "/" and not into the empty string, which stands for no
    // folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString FileDialogMemory::nameOf(const QString& path)
{
    // Without a slash lastIndexOf gives -1, and mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void FileDialogMemory::startIn(const QString& storedFolder)
{
    m_open1 = {storedFolder, {}};
    m_open2 = {storedFolder, {}};
    m_save1 = {storedFolder, {}};
}

void FileDialogMemory::rememberOpenedFile(const QString& path)
{
    const QString folder = folderOf(path);
    m_save1 = {folder, nameOf(path)};
    m_open1.folder = folder;
    m_open2.folder = folder;
}

void FileDialogMemory::rememberSavedFile(const QString& path)
{
    const QString folder = folderOf(path);
    m_save1 = {folder, nameOf(path)};
    m_open1 = {folder, nameOf(path)};
    m_open2 = {folder, {}};
}

void FileDialogMemory::rememberImportedFile(const QString& path)
{
    const QString folder = folderOf(path);
    m_open1 = {folder, {}};
    m_save1 = {folder, {}};
    m_open2 = {folder, nameOf(path)};
}

FileDialogRequest FileDialogMemory::open1Request() const
{
    return {translated(kOpenFilter), m_open1.folder, m_open1.fileName, {}, false};
}

FileDialogRequest FileDialogMemory::open2Request() const
{
    return {translated(kImportFilter), m_open2.folder, m_open2.fileName, {}, false};
}

FileDialogRequest FileDialogMemory::save1Request() const
{
    return {translated(kSaveFilter), m_save1.folder, m_save1.fileName, QStringLiteral("eq3"), true};
}

} // namespace velquin

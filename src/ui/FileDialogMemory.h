#pragma once
// What the three macro-file dialogs remember between commands: the folder
// each one starts in and the file name it proposes. Open1 opens and
// inserts *.eq3 files, Save1 saves them, Open2 opens *.eqm files for import.

#include "ui/DialogSeam.h"

#include <QString>

namespace velquin {

class FileDialogMemory {
public:
    // Filters in Qt's form, in Japanese (the requests give them in the
    // display language); the captions differ in one space on purpose.
    static const char* const kOpenFilter;   // Open1
    static const char* const kSaveFilter;   // Save1
    static const char* const kImportFilter; // Open2

    // Start-up: every dialog starts in the stored folder ("" = the
    // dialog's default) and proposes no name.
    void startIn(const QString& storedFolder);

    // After opening or inserting an *.eq3 file: all three dialogs start in
    // its folder, Save1 proposes its name, Open1 keeps its proposed name.
    void rememberOpenedFile(const QString& path);
    // After saving an *.eq3 file: Save1 and Open1 start in its folder and
    // propose its name; Open2 starts there and proposes nothing.
    void rememberSavedFile(const QString& path);
    // After importing an *.eqm file: all three start in its folder; Open1
    // and Save1 propose nothing, so a later save never offers the old name;
    // Open2 proposes the imported file.
    void rememberImportedFile(const QString& path);

    FileDialogRequest open1Request() const;
    FileDialogRequest open2Request() const;
    FileDialogRequest save1Request() const;

    // The folder part of a path: everything up to and including its last
    // '/' ("" when there is none).
    static QString folderOf(const QString& path);
    // The file name without folder.
    static QString nameOf(const QString& path);

private:
    struct DialogState {
        QString folder;
        QString fileName;
    };
    DialogState m_open1;
    DialogState m_open2;
    DialogState m_save1;
};

} // namespace velquin

#pragma once
// A plug-in library loaded into the host: its seven exports and its
// resource function, resolved once. The library stays mapped until the
// process ends, as Qt's own plug-ins do, so that nothing the plug-in left
// behind in Qt points into unmapped code.

#include "plugin/PlugInInterface.h"

#include <QByteArray>
#include <QString>

namespace velquin {

class PlugInLibrary {
public:
    PlugInLibrary() = default;
    PlugInLibrary(const PlugInLibrary&) = delete;
    PlugInLibrary& operator=(const PlugInLibrary&) = delete;

    // Loads the library at path; false with errorString() when it cannot be
    // loaded or lacks one of the seven exports.
    bool load(const QString& path);
    bool isLoaded() const { return m_handle != nullptr; }
    const QString& path() const { return m_path; }
    const QString& errorString() const { return m_error; }

    VelquinOnCommandFn onCommand = nullptr;
    VelquinQueryStatusFn queryStatus = nullptr;
    VelquinOnEventsFn onEvents = nullptr;
    VelquinGetMenuTextIDFn getMenuTextId = nullptr;
    VelquinGetStatusMessageIDFn getStatusMessageId = nullptr;
    VelquinGetBitmapIDFn getBitmapId = nullptr;
    VelquinPlugInProcFn plugInProc = nullptr;
    // Optional: a plug-in without it has no texts or picture for the host.
    VelquinPlugInResourceFn resource = nullptr;

    // A resource's bytes, empty when the plug-in has none.
    QByteArray resourceBytes(UINT type, UINT id) const;
    QString stringResource(UINT id) const;

private:
    void* symbol(const char* name);

    void* m_handle = nullptr;
    QString m_path;
    QString m_error;
};

} // namespace velquin

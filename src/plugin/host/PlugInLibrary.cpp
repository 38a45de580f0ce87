/*
 * Opens a plug-in with dlopen, turns its exports into typed function pointers and fetches
 * resources through one of them. The error text doubles as the failure flag: load() clears it,
 * symbol() fills it, and load() tests it once after the required lookups. Resource reads give
 * empty results until a load has found the optional resource function.
 */
#include "plugin/host/PlugInLibrary.h"

#include <QFile>

#include <dlfcn.h>

namespace velquin {

void* PlugInLibrary::symbol(const char* name)
{
    void* address = ::dlsym(m_handle, name);
    // Only the first missing name is kept; later failed lookups leave the message alone.
    if (address == nullptr && m_error.isEmpty())
        m_error = QStringLiteral("%1 に %2 がありません。").arg(m_path, QString::fromLatin1(name));
    return address;
}

bool PlugInLibrary::load(const QString& path)
{
    m_path = path;
    m_error.clear();
    m_handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        m_error = QString::fromLocal8Bit(::dlerror());
        return false;
    }
    onCommand = reinterpret_cast<VelquinOnCommandFn>(symbol("OnCommand"));
    queryStatus = reinterpret_cast<VelquinQueryStatusFn>(symbol("QueryStatus"));
    onEvents = reinterpret_cast<VelquinOnEventsFn>(symbol("OnEvents"));
    getMenuTextId = reinterpret_cast<VelquinGetMenuTextIDFn>(symbol("GetMenuTextID"));
    getStatusMessageId = reinterpret_cast<VelquinGetStatusMessageIDFn>(symbol("GetStatusMessageID"));
    getBitmapId = reinterpret_cast<VelquinGetBitmapIDFn>(symbol("GetBitmapID"));
    plugInProc = reinterpret_cast<VelquinPlugInProcFn>(symbol("PlugInProc"));
    if (!m_error.isEmpty()) {
        ::dlclose(m_handle);
        m_handle = nullptr;
        return false;
    }
    // This bypasses symbol(), since a plug-in without this function still counts as loaded and
    // must leave no error text.
    resource = reinterpret_cast<VelquinPlugInResourceFn>(
        ::dlsym(m_handle, VELQUIN_PLUGIN_RESOURCE_FUNCTION));
    return true;
}

QByteArray PlugInLibrary::resourceBytes(UINT type, UINT id) const
{
    if (resource == nullptr)
        return {};
    std::size_t size = 0;
    const void* data = resource(type, id, &size);
    if (data == nullptr)
        return {};
    // QByteArray copies the bytes here, so the result does not depend on the plug-in's buffer.
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString PlugInLibrary::stringResource(UINT id) const
{
    return QString::fromUtf8(resourceBytes(VELQUIN_RESOURCE_STRING, id));
}

} // namespace velquin

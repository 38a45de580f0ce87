#include "plugin/ProgramStarter.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace velquin {

bool startProgram(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    // Detached, so the editor outlives the host and leaves no zombie behind.
    return QProcess::startDetached(QFile::decodeName(QByteArray(path)), QStringList());
}

} // namespace velquin

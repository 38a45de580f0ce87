/*
 * Finds tool bar pictures in the program's resources by button name and renders them from SVG.
 */
#include "ui/ToolIcons.h"

#include "ui/AppIcon.h"

#include <QDir>
#include <QFileInfo>

namespace velquin {

namespace {

const QString kFolder = QStringLiteral(":/icons/tools");

} // namespace

QIcon ToolIcon(const QString& objectName)
{
    const QString resource = kFolder + QLatin1Char('/') + objectName + QStringLiteral(".svg");
    // Checked before rendering, so an unknown name yields no pixmaps.
    if (objectName.isEmpty() || !QFileInfo::exists(resource))
        return QIcon();
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(RenderedSvg(resource, QSize(size, size)));
    return icon;
}

QStringList ToolIconNames()
{
    QStringList names;
    // completeBaseName() drops the last suffix, so spbNew.svg yields spbNew.
    for (const QFileInfo& file : QDir(kFolder).entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names.append(file.completeBaseName());
    return names;
}

} // namespace velquin

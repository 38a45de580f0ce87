// Renders the application icon into the PNG files of this folder:
//   cmake --build <build> --target velquin_render_icons
//   <build>/bin/velquin-render-icons data/icons
#include "ui/AppIcon.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velquin-render-icons <folder>\n");
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/velquin-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!velquin::ProgramIconPixmap(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

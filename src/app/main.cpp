#include "ui/main/TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygo"));
    QApplication::setApplicationVersion(QStringLiteral(HYGO_VERSION));
    TForm1 window;
    window.show();
    return QApplication::exec();
}

#include "ui/common/SapphireStyle.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygo"));
    QApplication::setApplicationVersion(QStringLiteral(HYGO_VERSION));
    const QString styleError = ApplySapphireKamri(app);
    if (!styleError.isEmpty())
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), styleError);
    try {
        TForm1 window;
        window.CreateHistoryWindow();
        window.show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

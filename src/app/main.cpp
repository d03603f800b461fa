#include "core/device/UsbLibraryOptions.h"
#include "ui/common/SapphireStyle.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygo"));
    QApplication::setApplicationVersion(QStringLiteral(HYGO_VERSION));
    const UsbLibraryOptions usb =
        ParseUsbLibraryOptions(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (!usb.error.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), usb.error);
        return 2;
    }
    SetUsbLibraryFile(usb.libraryFile);

    const QString styleError = ApplySapphireKamri(app);
    if (!styleError.isEmpty())
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), styleError);
    try {
        MainWindow::Options options;
        options.connectDevice = true;
        MainWindow window(std::move(options));
        window.CreateHistoryWindow();
        window.show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

// The user guide: Help and F1 open its page in the interface language through the desktop.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramEnvironment.h"
#include "core/app/ProgramFolder.h"
#include "core/shell/Prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

const TextPair GuideNotOpenedText{
    "Не удалось открыть руководство пользователя: не найдена программа для просмотра веб-страниц. "
    "Руководство находится здесь:\n%1",
    "The user guide could not be opened: no program to show web pages was found. The guide is here:\n%1"};

} // namespace

QString MainWindow::helpFilePath() const
{
    // The guide in the language shown now; a missing guide is left to the desktop to report.
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QString guide = findInstalledFile(exeFolder, guideFile(m_env->language()));
    return guide.isEmpty() ? exeFolder + u'/' + guideFile(m_env->language()) : guide;
}

void MainWindow::openHelp()
{
    const QString path = helpFilePath();
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = m_options.openUrl ? m_options.openUrl(url) : QDesktopServices::openUrl(url);
    // Without a browser the desktop says nothing: say where the guide is, so it can be opened by hand.
    if (!opened)
        m_prompts->ask({windowTitle(), texts().text(GuideNotOpenedText).arg(QDir::toNativeSeparators(path)),
                        Prompts::Icon::Information});
}

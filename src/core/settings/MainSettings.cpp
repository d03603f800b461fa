#include "core/settings/MainSettings.h"

#include "core/lang/TextPair.h"
#include "core/settings/Settings.h"
#include "core/shell/Prompts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr char Config[] = "Config";
constexpr char FormMain[] = "FormMain";

constexpr TextPair CantCreateFolder{"Не могу создать папку ", "Can't create folder "};

OpenTab parseOpenTab(const QString &value)
{
    // Exact and case-sensitive, as the file is written by the program itself.
    if (value == QLatin1String("W"))
        return OpenTab::W;
    if (value == QLatin1String("Grad"))
        return OpenTab::Grad;
    return OpenTab::Comment;
}

QString openTabName(OpenTab tab)
{
    switch (tab) {
    case OpenTab::W: return QStringLiteral("W");
    case OpenTab::Grad: return QStringLiteral("Grad");
    case OpenTab::Comment: break;
    }
    return QStringLiteral("Comment");
}

// Every settings file of the earlier versions holds 50, their default of one row and a half, which
// no user chose: it counts as none stored.
int storedTableHeight(const Settings &settings, const char *key)
{
    constexpr int OldDefaultHeight = 50;
    const int height = settings.readInteger(FormMain, key, 0);
    return height == OldDefaultHeight || height < 0 ? 0 : height;
}

} // namespace

MainWindowSettings readMainWindowSettings(const Settings &settings, const QRect &screen)
{
    MainWindowSettings out;
    const int screenW = screen.width();
    const int screenH = screen.height();

    // A size below one pixel is no size: it reads as the default, so the window can be seen and the
    // rules below stay within range whatever the file holds.
    const auto size = [&](const char *key, int fallback) {
        const int stored = settings.readInteger(FormMain, key, fallback);
        return stored > 0 ? stored : fallback;
    };
    const int width = std::min(size("Width", 500), screenW);
    const int height = std::min(size("Height", 400), screenH);
    // Positions are stored in desktop coordinates; the rules work from the screen's own corner. In 64
    // bits, since a stored position may be anywhere in the range of int.
    qint64 left =
        qint64(settings.readInteger(FormMain, "Left", screen.x() + (screenW - width) / 2)) - screen.x();
    if (left > screenW - width)
        left = screenW - width;
    else if (left < 0)
        left = 0;
    qint64 top =
        qint64(settings.readInteger(FormMain, "Top", screen.y() + (screenH - height) / 2)) - screen.y();
    if (top > screenH - height)
        top = screenH - height - 25;
    // A window as tall as the screen would otherwise lose its title bar above the screen.
    top = std::max<qint64>(top, 0);
    out.normalGeometry = QRect(screen.x() + int(left), screen.y() + int(top), width, height);
    out.maximized = settings.readInteger(FormMain, "Maximized", 0) == 1;

    out.heightStringGridW = storedTableHeight(settings, "HeightStringGridW");
    out.heightStringGridGrad = storedTableHeight(settings, "HeightStringGridGrad");
    out.openTab = parseOpenTab(settings.readString(FormMain, "OpenTab", QStringLiteral("Comment")));

    out.reportAddProjComment = settings.readSwitch(Config, KeyReportAddProjComment, true);
    out.reportAddComments = settings.readSwitch(Config, KeyReportAddComments, false);
    out.reportAutoWidth = settings.readSwitch(Config, KeyReportAutoWidth, false);
    out.eepromVisible = settings.readSwitch("Debug", "EEPROM", false);
    return out;
}

void saveMainWindowSettings(Settings &settings, const MainWindowState &state)
{
    if (state.maximized) {
        settings.writeInteger(FormMain, "Maximized", 1);
    } else {
        settings.writeInteger(FormMain, "Maximized", 0);
        settings.writeInteger(FormMain, "Left", state.normalGeometry.x());
        settings.writeInteger(FormMain, "Top", state.normalGeometry.y());
        settings.writeInteger(FormMain, "Width", state.normalGeometry.width());
        settings.writeInteger(FormMain, "Height", state.normalGeometry.height());
    }
    settings.writeInteger("frmStatus", "Width", state.statusWindowSize.width());
    settings.writeInteger("frmStatus", "Height", state.statusWindowSize.height());
    settings.writeInteger(FormMain, "HeightStringGridW", state.heightStringGridW);
    settings.writeInteger(FormMain, "HeightStringGridGrad", state.heightStringGridGrad);
    settings.writeString(FormMain, "OpenTab", openTabName(state.openTab));
}

QString prepareProjectsFolder(Settings &settings, const QString &programFolder, Prompts &prompts,
                              const QString &caption, quint8 lang)
{
    QString folder = settings.readString("Projects", "LastProjectDir");
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    folder = programFolder + QStringLiteral("/Project/");
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        prompts.ask({caption,
                     CantCreateFolder[lang] + u'"' + QDir::toNativeSeparators(folder) + u'"',
                     Prompts::Icon::Warning,
                     {Prompts::Button::Ok},
                     Prompts::Button::Ok});
    }
    if (QFileInfo(folder).isDir())
        settings.writeString("Projects", "LastProjectDir", folder);
    return folder;
}

int countUse(Settings &settings)
{
    // The count stops at the largest number the entry holds rather than wrap.
    const int read = settings.readInteger(Config, "Uses", 0);
    const int uses = read < std::numeric_limits<int>::max() ? read + 1 : read;
    settings.writeInteger(Config, "Uses", uses);
    return uses;
}

// The settings file Hygo.ini as start-up reads it: the language, the main window's entries, the
// column widths, a window position, the screen window's entries and the recent projects; then the
// use count written as every start writes it. The write must keep what was read.
#include "FuzzSupport.h"
#include "core/lang/TextCatalogue.h"

#include "core/settings/FormPosition.h"
#include "core/settings/MainSettings.h"
#include "core/settings/RecentProjects.h"
#include "core/settings/ScreenshotSettings.h"
#include "core/settings/Settings.h"
#include "core/settings/WidthShares.h"
#include "core/tables/DefaultWidthShares.h"

#include <QDir>

#include <cstdlib>

namespace {

class NoMenu : public RecentProjectsView
{
public:
    void setProjectItem(int, const QString &) override {}
    void setClearEnabled(bool) override {}
    void setProjectsFolder(const QString &) override {}
    void setStatusBarGeneral(const QString &) override {}
};

struct Read
{
    QString langId;
    QRect geometry;
    QList<int> sharesW;
    QPoint statusPosition;
    QColor penColor;
    QStringList recent;

    bool operator==(const Read &) const = default;
};

Read readAll(Settings &settings)
{
    const QRect screen(0, 0, 1280, 900);
    Read r;
    r.langId = settings.readString("Config", "LangId", QStringLiteral("First"));
    r.geometry = readMainWindowSettings(settings, screen).normalGeometry;
    r.sharesW = readWidthShares(settings, "StringGridWCol", defaultWidthShares(ProjectTable::W));
    readWidthShares(settings, "StringGridGradCol", defaultWidthShares(ProjectTable::Grad));
    r.statusPosition = formPosition(settings, "frmStatus", screen.size(), QSize(400, 300), QPoint(440, 300));
    r.penColor = readScreenshotSettings(settings).PenColor;
    NoMenu menu;
    const TextCatalogue texts(LangEnglish);
    RecentProjects recent(settings, menu, texts);
    recent.fillLastOpened();
    r.recent = recent.items();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = QDir(fuzzFolder()).filePath(QStringLiteral("Hygo.ini"));
    writeFuzzFile(file, data, size);
    Settings settings(file);
    const Read before = readAll(settings);
    countUse(settings);
    if (!(readAll(settings) == before))
        std::abort();
    return 0;
}

// The secondary windows as a desktop user expects them: above the main window, centred on it where
// they have no place of their own, and a fixed-size one without a maximise button.
#include "OpenProjectWindow.h"
#include "VirtualMeterRig.h"
#include "WhenShown.h"
#include "support/TestApplication.h"

#include "core/tables/IntakeCounts.h"

#include <QPushButton>
#include <QWindow>

#include <optional>
#include <vector>

namespace {

// The main window linked to a virtual meter, with a project of three records open.
struct WindowsRig
{
    ReadRig rig{{}, "TimeoutMs=100\n", 20};
    MainWindow &w = *rig.form;

    WindowsRig()
    {
        const QString path = rig.fx.dir.filePath("site.hygo");
        QVERIFY(writeFile(path, projectOfValues({10, 20, 30})));
        rig.prompts.files.enqueue(path);
        part<QAction>(w, "ActionOpen")->trigger();
        w.setGeometry(100, 100, 700, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setOpenPage(PageW);
    }
};

struct WindowCase
{
    const char *name;
    const char *objectName;
    std::function<void(WindowsRig &)> open;
    bool fixedSize;
    bool maximise;
    // Centred on the main window; the message history docks beside it instead.
    bool centred;
};

const std::vector<WindowCase> &windowCases()
{
    const auto trigger = [](const char *action) {
        return [action](WindowsRig &r) { part<QAction>(r.w, action)->trigger(); };
    };
    static const std::vector<WindowCase> cases = {
        {"screen image", "frmScreenshot", trigger("ActionScreenshot"), true, false, true},
        {"coefficients editor", "frmMaterialsCoef", trigger("ActionMaterialCoefEdit"), true, false, true},
        {"names editor", "frmMaterialsNames", trigger("ActionMaterialNamesEdit"), true, false, true},
        {"chart", "frmChart", trigger("ActionChart"), false, true, true},
        {"statistics", "frmStatistics", trigger("ActionStatistics"), false, false, true},
        {"message history", "frmStatus", [](WindowsRig &r) { part<QPushButton>(r.w, "sbStatus")->click(); },
         false, false, false},
        {"report preview", "ReportPreview", trigger("ActionReport"), false, true, true},
        {"counts dialog", "frmInfo", [](WindowsRig &r) { r.w.showIntakeCounts(IntakeCounts{}); }, true, false,
         true},
        {"about box", "AboutBox", trigger("ActionAbout"), true, false, true},
        {"CSV export", "frmExportCsv", trigger("ActionExportCsv"), true, false, true},
    };
    return cases;
}

// What a window was like once it had shown.
struct Seen
{
    Qt::WindowType type = Qt::Widget;
    Qt::WindowFlags flags;
    bool transientForMain = false;
    bool fixedSize = false;
    QRect frame;
};

} // namespace

class SecondaryWindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aboveTheMainWindowCentredOnItAndSizedAsTheyShould_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < windowCases().size(); ++i)
            QTest::newRow(windowCases()[i].name) << int(i);
    }
    void aboveTheMainWindowCentredOnItAndSizedAsTheyShould()
    {
        QFETCH(int, index);
        const WindowCase &c = windowCases()[size_t(index)];
        WindowsRig r;
        std::optional<Seen> seen;
        // Looked at once it has shown, from inside its own loop where it is modal, then closed.
        WhenShown<QWidget> look([&](QWidget *window) {
            if (!window->isWindow() || window->objectName() != QLatin1String(c.objectName) || seen)
                return;
            seen = Seen{window->windowType(), window->windowFlags(),
                        window->windowHandle() &&
                            window->windowHandle()->transientParent() == r.w.windowHandle(),
                        window->minimumSize() == window->maximumSize(), window->frameGeometry()};
            window->close();
        });
        c.open(r);
        QTRY_VERIFY_WITH_TIMEOUT(seen.has_value(), ConditionWaitMs);

        // Kept above the main window by the window manager: a dialog or tool window of it.
        QVERIFY2(seen->type == Qt::Dialog || seen->type == Qt::Tool, qPrintable(QString::number(seen->type)));
        QVERIFY(seen->transientForMain);
        QCOMPARE(seen->fixedSize, c.fixedSize);
        QCOMPARE(bool(seen->flags & Qt::WindowMaximizeButtonHint), c.maximise);
        if (c.centred)
            QVERIFY2(r.w.frameGeometry().contains(seen->frame.center()),
                     qPrintable(QStringLiteral("centre %1,%2")
                                    .arg(seen->frame.center().x())
                                    .arg(seen->frame.center().y())));
        r.w.close();
    }
};

QTEST_MAIN(SecondaryWindowsTest)
#include "test_secondary_windows.moc"

#include "core/lang/LangIndex.h"
#include "core/tables/IntakeCounts.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestCountsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheCountsAsTheyStoodAtCreation_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("close");
        QTest::newRow("Russian") << int(LangRussian) << QStringLiteral("Считано")
                                 << QStringLiteral("Закрыть");
        QTest::newRow("English") << int(LangEnglish) << QStringLiteral("Read") << QStringLiteral("Close");
    }
    void showsTheCountsAsTheyStoodAtCreation()
    {
        QFETCH(int, lang);
        QFETCH(QString, read);
        QFETCH(QString, close);
        setLangIndex(quint8(lang));
        IntakeCounts counts{12, 0, 0, 3, 0, 0};
        counts.MatchGrad = 4294967295u;
        ReadCountsDialog dialog(counts);
        counts.RdW = 99;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Инфо"));
        QCOMPARE(dialog.PanelRd->text(), read);
        QCOMPARE(dialog.ButtonClose->text(), close);
        QCOMPARE(dialog.PanelRdW->text(), QStringLiteral("12"));
        QCOMPARE(dialog.PanelRdGrad->text(), QStringLiteral("3"));
        QCOMPARE(dialog.PanelAddW->text(), QStringLiteral("0"));
        QCOMPARE(dialog.PanelMatchGrad->text(), QStringLiteral("4294967295"));
        // Every caption fits its label; the panels stand in three aligned columns inside the dialog.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        QCOMPARE(dialog.PanelAddW->x(), dialog.LabelW2->x());
        QCOMPARE(dialog.PanelMatchGrad->x(), dialog.PanelRdGrad->x());
        QVERIFY(dialog.PanelAddW->x() >= dialog.PanelAdd->geometry().right());
        QVERIFY(dialog.PanelAddGrad->x() >= dialog.PanelAddW->geometry().right());
        QVERIFY(dialog.PanelMatchW->y() > dialog.PanelAddW->geometry().bottom());
        QVERIFY(dialog.ButtonClose->y() > dialog.PanelMatchW->geometry().bottom());
        QVERIFY(dialog.rect().contains(dialog.PanelMatchGrad->geometry()));
        QVERIFY(dialog.rect().contains(dialog.ButtonClose->geometry()));
        QVERIFY(dialog.width() >= 261);
    }

    void closeAccepts()
    {
        ReadCountsDialog dialog({});
        QTimer::singleShot(0, dialog.ButtonClose, &QPushButton::click);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void keptOnScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QRect(100, 100, 261, 143) << QPoint(100, 100);
        QTest::newRow("past the right edge") << QRect(1200, 100, 261, 143) << QPoint(1280 - 261, 100);
        QTest::newRow("left of the screen") << QRect(-40, 100, 261, 143) << QPoint(0, 100);
        QTest::newRow("below the bottom") << QRect(10, 790, 261, 143) << QPoint(10, 800 - 143);
        QTest::newRow("above the top") << QRect(10, -5, 261, 143) << QPoint(10, 0);
    }
    void keptOnScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, expected);
        QCOMPARE(ReadCountsDialog::KeepOnScreen(window, QRect(0, 0, 1280, 800)), expected);
    }
};

QTEST_MAIN(TestCountsDialog)
#include "test_counts_dialog.moc"

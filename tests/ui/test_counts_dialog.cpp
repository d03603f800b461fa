/*
 * Checks the dialog that reports how many records a read brought, added and matched: its texts in
 * two languages, its layout, its closing and its place on the screen. The dialog is built directly
 * from a set of counts, and its labels are read through their members. Placement is checked
 * through a static function on plain rectangles, so the result does not depend on the real screen.
 */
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
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("close");
        QTest::newRow("Russian") << int(LangRussian) << QStringLiteral("Инфо") << QStringLiteral("Считано")
                                 << QStringLiteral("Закрыть");
        QTest::newRow("English") << int(LangEnglish) << QStringLiteral("Info") << QStringLiteral("Read")
                                 << QStringLiteral("Close");
    }
    void showsTheCountsAsTheyStoodAtCreation()
    {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        QFETCH(QString, read);
        QFETCH(QString, close);
        // The first value is the moisture records read and the fourth the calibration records
        // read, as the labels 12 and 3 below show.
        IntakeCounts counts{12, 0, 0, 3, 0, 0};
        // The largest 32-bit unsigned value; formatted as a signed number it would read -1.
        counts.MatchGrad = 4294967295u;
        ReadCountsDialog dialog(counts, quint8(lang));
        // Changed after the dialog was built: its label must still say 12.
        counts.RdW = 99;
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.m_readHeading->text(), read);
        QCOMPARE(dialog.m_closeButton->text(), close);
        QCOMPARE(dialog.m_readMoisture->text(), QStringLiteral("12"));
        QCOMPARE(dialog.m_readCalibration->text(), QStringLiteral("3"));
        QCOMPARE(dialog.m_addedMoisture->text(), QStringLiteral("0"));
        QCOMPARE(dialog.m_matchedCalibration->text(), QStringLiteral("4294967295"));
        // Every caption fits its label; the panels stand in three aligned columns inside the dialog.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        // Equal x positions are what makes labels of different rows one column.
        QCOMPARE(dialog.m_addedMoisture->x(), dialog.m_moistureLabel2->x());
        QCOMPARE(dialog.m_matchedCalibration->x(), dialog.m_readCalibration->x());
        // QRect::right() is x + width - 1, the last pixel inside, so this comparison tolerates an
        // overlap of one pixel.
        QVERIFY(dialog.m_addedMoisture->x() >= dialog.m_addedHeading->geometry().right());
        QVERIFY(dialog.m_addedCalibration->x() >= dialog.m_addedMoisture->geometry().right());
        QVERIFY(dialog.m_matchedMoisture->y() > dialog.m_addedMoisture->geometry().bottom());
        QVERIFY(dialog.m_closeButton->y() > dialog.m_matchedMoisture->geometry().bottom());
        QVERIFY(dialog.rect().contains(dialog.m_matchedCalibration->geometry()));
        QVERIFY(dialog.rect().contains(dialog.m_closeButton->geometry()));
        QVERIFY(dialog.width() >= 261);
    }

    void closeAccepts()
    {
        ReadCountsDialog dialog({}, LangEnglish);
        // exec() blocks, so the click is scheduled first and is delivered once the dialog's own
        // event loop runs.
        QTimer::singleShot(0, dialog.m_closeButton, &QPushButton::click);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void keptOnScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QRect(100, 100, 261, 143) << QPoint(100, 100);
        // 1200 + 261 is 1461, past the width of 1280, so the window moves left until its edge
        // meets the screen's: x becomes 1019.
        QTest::newRow("past the right edge") << QRect(1200, 100, 261, 143) << QPoint(1280 - 261, 100);
        QTest::newRow("left of the screen") << QRect(-40, 100, 261, 143) << QPoint(0, 100);
        // 790 + 143 is 933, past the height of 800, so y becomes 657 while x stays as it was.
        QTest::newRow("below the bottom") << QRect(10, 790, 261, 143) << QPoint(10, 800 - 143);
        QTest::newRow("above the top") << QRect(10, -5, 261, 143) << QPoint(10, 0);
    }
    void keptOnScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, expected);
        // Only a position is returned; the window's size goes into the calculation but is not
        // changed.
        QCOMPARE(ReadCountsDialog::keepOnScreen(window, QRect(0, 0, 1280, 800)), expected);
    }
};

QTEST_MAIN(TestCountsDialog)
#include "test_counts_dialog.moc"

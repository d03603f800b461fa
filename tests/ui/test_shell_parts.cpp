#include "ui/common/QtPrompts.h"
#include "ui/common/SapphireStyle.h"
#include "ui/lang/LanguageDialog.h"

#include "core/lang/LangIndex.h"

#include <QApplication>
#include <QRadioButton>
#include <QtTest>

class ShellPartsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("patterns in the description") << "Файлы проекта (*.hygo)|*.hygo|Все файлы (*.*)|*.*"
                                                     << "Файлы проекта (*.hygo);;Все файлы (*.*)";
        QTest::newRow("bare description") << "Coefficients|*.bin"
                                          << "Coefficients (*.bin)";
        QTest::newRow("several patterns") << "Images|*.bmp;*.jpg"
                                          << "Images (*.bmp *.jpg)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(QtPrompts::qtFilter(filter), qt);
    }

    void styleIsAppliedAndAFailureIsReported()
    {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        QVERIFY(applySapphireKamri(*app).isEmpty());
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x0F52BA));
        const QString error = applySapphireKamri(*app, "NoSuchStyle");
        QVERIFY(error.contains("Sapphire Kamri"));
    }

    void languageDialogAppliesTheClickedLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Русский") << false;
        QTest::newRow("English") << true;
    }
    void languageDialogAppliesTheClickedLanguage()
    {
        QFETCH(bool, english);
        QList<quint8> applied;
        LanguageDialog dialog([&](quint8 lang) { applied << lang; }, {});
        QCOMPARE(dialog.windowTitle(), QString("Язык (Language)"));
        dialog.show();
        QVERIFY(!dialog.m_russianButton->isChecked() && !dialog.m_englishButton->isChecked());
        (english ? dialog.m_englishButton : dialog.m_russianButton)->click();
        QCOMPARE(applied, QList<quint8>{english ? quint8(LangEnglish) : quint8(LangRussian)});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void languageDialogStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("left of the screen") << QPoint(-40, 100) << QPoint(0, 100);
        QTest::newRow("near the right edge") << QPoint(1000, 100) << QPoint(512, 100);
        QTest::newRow("above") << QPoint(100, -3) << QPoint(100, 0);
        QTest::newRow("near the bottom") << QPoint(100, 740) << QPoint(100, 384);
    }
    void languageDialogStaysOnTheScreen()
    {
        QFETCH(QPoint, pos);
        QFETCH(QPoint, expected);
        QCOMPARE(LanguageDialog::keepOnScreen(pos, QRect(0, 0, 1024, 768)), expected);
    }
};

QTEST_MAIN(ShellPartsTest)
#include "test_shell_parts.moc"

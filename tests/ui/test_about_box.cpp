#include "core/app/MakerDetails.h"
#include "core/app/ProgramVersion.h"
#include "core/lang/LangIndex.h"
#include "ui/about/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

class AboutBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsInBothLanguages_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels"); // fax, multi, site, info, tech, service
        QTest::addColumn<QString>("versionStart");
        QTest::addColumn<QString>("nameLine");
        QTest::newRow("Russian") << int(LangRussian) << QStringLiteral("О программе \"HYGO\"")
                                 << QStringList{"тел./факс.:",    "(многоканальный)", "Сайт:",
                                                "Общие вопросы:", "Техподдержка:",    "Сервис:"}
                                 << QStringLiteral("Версия ") + fileVersion() + QStringLiteral(" от ")
                                 << QStringLiteral("(C) Проект HYGO-2, Москва");
        QTest::newRow("English") << int(LangEnglish) << QStringLiteral("About \"HYGO\"")
                                 << QStringList{"Phone/Fax:",         "(multi-line)",       "Site:",
                                                "General questions:", "Technical Support:", "Service:"}
                                 << QStringLiteral("Version ") + fileVersion() + QStringLiteral(", ")
                                 << QStringLiteral("(C) The HYGO-2 project, Moscow");
    }
    void textsInBothLanguages()
    {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        QFETCH(QString, versionStart);
        QFETCH(QString, nameLine);
        setLangIndex(quint8(lang));
        AboutBox box(QStringLiteral("HYGO"), QStringLiteral("HYGO"), {});
        box.show();
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), caption);
        QCOMPARE(box.height(), 264);
        QVERIFY(box.width() >= 314); // wider only where the desktop's font needs it
        QCOMPARE(box.ProductName->text(), QStringLiteral("HYGO"));
        QCOMPARE(box.Version->text(), programVersionText(quint8(lang)));
        QVERIFY2(box.Version->text().startsWith(versionStart), qPrintable(box.Version->text()));
        QCOMPARE(box.txtCopyright->text(), nameLine);
        const QList<QLabel *> shown{box.LabelFax,  box.LabelMulti, box.LabelSite,
                                    box.LabelInfo, box.LabelTech,  box.LabelService};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(shown[i]->text(), labels[i]);
        QCOMPARE(box.LabelMulti2->text(), labels[1]);
        // Hints are the same in both languages; the addresses are their own captions.
        QCOMPARE(box.LabelEMail->toolTip(), QStringLiteral("Написать письмо"));
        QCOMPARE(box.LabelWWW->text(), QString::fromUtf8(MakerDetails::Web));
        QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
        QVERIFY(box.OKButton->isDefault());
        // Every label fits inside the panel, and no two overlap.
        const QList<QLabel *> all = box.findChildren<QLabel *>();
        for (QLabel *l : all) {
            QVERIFY2(l->parentWidget()->rect().contains(l->geometry()),
                     qPrintable(l->objectName() + QString(" %1+%2").arg(l->x()).arg(l->width())));
            for (QLabel *other : all) {
                QVERIFY2(l == other || !l->geometry().intersects(other->geometry()),
                         qPrintable(l->objectName() + " overlaps " + other->objectName()));
            }
        }
    }

    void linksOpenThroughTheDesktop()
    {
        setLangIndex(LangEnglish);
        QList<QUrl> opened;
        AboutBox box(QStringLiteral("HYGO"), QStringLiteral("HYGO - site survey.hygo"),
                     {[&](const QUrl &url) {
                          opened << url;
                          return true;
                      },
                      {}});
        box.show();
        for (QLabel *l : {box.LabelWWW, box.ProgramIcon, box.LabelEMail, box.Label1, box.Label3})
            QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(opened.size(), 5);
        QCOMPARE(opened[0].toString(), "http://" + QString::fromUtf8(MakerDetails::Web));
        QCOMPARE(opened[1], opened[0]);
        const QStringList mails{MakerDetails::MailInfo, MakerDetails::MailSupport, MakerDetails::MailService};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(opened[2 + i].scheme(), QStringLiteral("mailto"));
            QCOMPARE(opened[2 + i].toString(QUrl::PrettyDecoded),
                     "mailto:" + mails[i] + "?Subject=HYGO - site survey.hygo");
        }
    }
};

QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"

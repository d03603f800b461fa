/*
 * Checks the about box by building it directly and reading its widgets through their members. One
 * test runs once per language row and compares the texts, then the layout of the shown box. The
 * other passes in a handler that collects addresses, clicks the labels that act as links and
 * compares what the handler was given.
 */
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
        // Values are streamed into a row in the order the columns are added here, and QFETCH finds
        // them by name and exact type. That is why the language goes in as a plain int and is
        // narrowed to quint8 only for the constructor.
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
        AboutBox box(QStringLiteral("HYGO"), QStringLiteral("HYGO"), quint8(lang), {});
        box.show();
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), caption);
        QCOMPARE(box.height(), 264);
        QVERIFY(box.width() >= 314); // wider only where the desktop's font needs it
        QCOMPARE(box.m_productName->text(), QStringLiteral("HYGO"));
        // The first check ties the label to the shared version text, the second to wording spelled
        // out in the row, so a wrong word in the shared text is noticed too.
        QCOMPARE(box.m_versionLabel->text(), programVersionText(quint8(lang)));
        QVERIFY2(box.m_versionLabel->text().startsWith(versionStart), qPrintable(box.m_versionLabel->text()));
        QCOMPARE(box.m_copyrightLabel->text(), nameLine);
        // Same order as the labels column, because the loop below pairs the two lists by index.
        const QList<QLabel *> shown{box.m_faxLabel,  box.m_multiLabel, box.m_siteLabel,
                                    box.m_infoLabel, box.m_techLabel,  box.m_serviceLabel};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(shown[i]->text(), labels[i]);
        QCOMPARE(box.m_multiLabel2->text(), labels[1]);
        // Hints are the same in both languages; the addresses are their own captions.
        QCOMPARE(box.m_emailLabel->toolTip(), QStringLiteral("Написать письмо"));
        QCOMPARE(box.m_websiteLabel->text(), QString::fromUtf8(MakerDetails::Web));
        QCOMPARE(box.m_okButton->text(), QStringLiteral("OK"));
        QVERIFY(box.m_okButton->isDefault());
        // Every label fits inside the panel, and no two overlap.
        const QList<QLabel *> all = box.findChildren<QLabel *>();
        for (QLabel *l : all) {
            // A label's geometry is in its parent's coordinates, so it is held against the
            // parent's own rect, which starts at 0,0.
            QVERIFY2(l->parentWidget()->rect().contains(l->geometry()),
                     qPrintable(l->objectName() + QString(" %1+%2").arg(l->x()).arg(l->width())));
            for (QLabel *other : all) {
                // A label always intersects itself, so that pair is let through.
                QVERIFY2(l == other || !l->geometry().intersects(other->geometry()),
                         qPrintable(l->objectName() + " overlaps " + other->objectName()));
            }
        }
    }

    void linksOpenThroughTheDesktop()
    {
        QList<QUrl> opened;
        // The handler keeps a reference to `opened`, so the list is declared first and outlives
        // the box.
        AboutBox box(QStringLiteral("HYGO"), QStringLiteral("HYGO - site survey.hygo"), LangEnglish,
                     {[&](const QUrl &url) {
                          opened << url;
                          return true;
                      },
                      {}});
        box.show();
        // The click order fixes the indices below: 0 and 1 are the site label and the icon, 2 to 4
        // the three mail labels.
        for (QLabel *l :
             {box.m_websiteLabel, box.m_programIcon, box.m_emailLabel, box.m_label1, box.m_label3})
            QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(opened.size(), 5);
        QCOMPARE(opened[0].toString(), "http://" + QString::fromUtf8(MakerDetails::Web));
        QCOMPARE(opened[1], opened[0]);
        const QStringList mails{MakerDetails::MailInfo, MakerDetails::MailSupport, MakerDetails::MailService};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(opened[2 + i].scheme(), QStringLiteral("mailto"));
            // The subject is the box's second constructor argument. It contains spaces, so the
            // address is compared in its decoded form.
            QCOMPARE(opened[2 + i].toString(QUrl::PrettyDecoded),
                     "mailto:" + mails[i] + "?Subject=HYGO - site survey.hygo");
        }
    }
};

QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"

/*
 * Checks the window that reads a meter's screen and puts the picture in the window, on the
 * clipboard and in a BMP file. ScreenRig stands in for the meter: its request copies a prepared
 * reply into the buffer, counts the exchanges and can run a step in the middle of a read. A test
 * sets the rig's language, settings, reply or file first and then calls make(), which shows the
 * window and makes the first read before it returns. Closing the window ends its life, which is
 * why tests hold it through a QPointer.
 */
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "core/device/ScreenArea.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/settings/Settings.h"
#include "ui/device/ScreenWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

QByteArray monoReply()
{
    // One bit per pixel: 128 x 64 / 8 = 1024 bytes. The one bit set is the picture's first pixel,
    // which the ink colour test looks up.
    QByteArray b(1024, '\0');
    b[0] = 0x01;
    return b;
}

QByteArray colourReply()
{
    // Two bytes per pixel: 320 x 240 x 2 = 153600 bytes, the low byte first. Byte 1 is thus the
    // high half of the first pixel, whose value is 0x7C00.
    QByteArray b(153600, '\0');
    b[1] = char(0x7C); // the first pixel red
    return b;
}

// A program folder, its settings and a meter that answers each read with the reply given.
struct ScreenRig
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    QStringList statuses;
    QByteArray reply = monoReply();
    int exchanges = 0;
    // Runs in the middle of an exchange when set; left empty, the read goes straight through.
    std::function<void()> duringRead;
    std::unique_ptr<Settings> settings;
    QString file;
    TextCatalogue texts;

    ScreenRig()
        : settings(std::make_unique<Settings>(dir.filePath("Hygo.ini")))
        , file(dir.filePath("Screenshot.bmp"))
    {}

    // The reply is looked up at each read, so a test may change it between reads. It must fit the
    // buffer, since it is copied whole, and its length is passed along with it.
    ScreenRequest request{[this](ScreenArea &area, const std::function<bool()> &) {
        ++exchanges;
        if (duringRead)
            duringRead();
        std::memcpy(area.ScreenBuffer.data(), reply.constData(), size_t(reply.size()));
        area.ScreenLength = quint32(reply.size());
        return RequestResult::Completed;
    }};

    QPointer<ScreenWindow> make()
    {
        // The window has no parent and the rig does not delete it. It goes after it is closed, and
        // the QPointer handed out then turns null by itself.
        auto *w = new ScreenWindow(request, file, *settings, prompts, texts,
                                   [this](const QString &text) { statuses << text; });
        w->show();
        w->getPicture();
        return w;
    }
};

} // namespace

class ScreenWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsThePicture_data()
    {
        // The rows also settle how the setting is read: "Yes" and "Y" mean double size, while "N",
        // "No" and a small "y" mean single.
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("doubleSetting");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QSize>("client");
        QTest::newRow("mono single") << false << "N"
                                     << "DeviceScreenShot128x64Image" << QSize(190, 230);
        QTest::newRow("mono, small y is single") << false << "y"
                                                 << "DeviceScreenShot128x64Image" << QSize(190, 230);
        QTest::newRow("mono double") << false << "Yes"
                                     << "DeviceScreenShot2x128x64Image" << QSize(318, 300);
        QTest::newRow("colour single") << true << "No"
                                       << "DeviceScreenShot320x240Image" << QSize(302, 454);
        QTest::newRow("colour double") << true << "Y"
                                       << "DeviceScreenShot2x320x240Image" << QSize(542, 780);
    }
    void layoutFollowsThePicture()
    {
        QFETCH(bool, colour);
        QFETCH(QString, doubleSetting);
        QFETCH(QString, image);
        QFETCH(QSize, client);
        ScreenRig rig;
        rig.texts.setLanguage(LangEnglish);
        // Language, setting and reply all have to be in place before make(), which already takes
        // the first picture.
        rig.settings->writeString("Screenshot", "Double", doubleSetting);
        if (colour)
            rig.reply = colourReply();
        QPointer<ScreenWindow> w = rig.make();
        QCOMPARE(w->objectName(), QStringLiteral("frmScreenshot"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Screenshot"));
        QCOMPARE(w->size(), client);
        QCOMPARE(w->currentImage()->objectName(), image);
        QVERIFY(w->currentImage()->isVisible());
        QCOMPARE(w->findChildren<QLabel *>(QRegularExpression("^DeviceScreenShot")).size(), 4);
        // All four picture labels exist at any time, one for each kind and size; only the current
        // one may be visible.
        for (QLabel *other : w->findChildren<QLabel *>(QRegularExpression("^DeviceScreenShot")))
            QCOMPARE(other->isVisible(), other == w->currentImage());
        // Images in different pixel formats compare as unequal, so each is brought to RGB32 before
        // it is held against the capture.
        QCOMPARE(w->currentImage()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 w->capture().picture());
        // Ink and background can be chosen for a one-bit picture only; a colour picture brings its
        // own colours.
        QCOMPARE(w->m_penColourButton->isVisible(), !colour);
        QCOMPARE(w->m_backgroundColourButton->isVisible(), !colour);
        // The controls stand under the picture, centred, inside the window.
        QCOMPARE(w->m_doubleSizeBox->y(), w->currentImage()->height() + 16);
        QCOMPARE(w->m_getPictureButton->y(), w->m_doubleSizeBox->y() + 24);
        for (QWidget *c : QList<QWidget *>{w->m_doubleSizeBox, w->m_getPictureButton, w->m_closeButton}) {
            // One pixel of difference is allowed, because halving an odd width or an even one
            // rounds differently.
            QVERIFY2(qAbs(c->geometry().center().x() - client.width() / 2) <= 1, qPrintable(c->objectName()));
            QVERIFY2(QRect(QPoint(), client).contains(c->geometry()), qPrintable(c->objectName()));
        }
        // The colour buttons take a line of 32 pixels between the two, so Close stands 64 below
        // with them and 32 without.
        QCOMPARE(w->m_closeButton->y(), w->m_getPictureButton->y() + (colour ? 32 : 64));
        if (!colour) {
            // right() is the last pixel inside the button, hence the 1 added. With a width of 190
            // the middle is 95: the ink button ends at 90, the background button starts at 100.
            QCOMPARE(w->m_penColourButton->geometry().right() + 1, client.width() / 2 - 5);
            QCOMPARE(w->m_backgroundColourButton->x(), client.width() / 2 + 5);
        }
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 w->capture().picture());
        QCOMPARE(QImage(rig.file).convertToFormat(QImage::Format_RGB32), w->capture().picture());
        QCOMPARE(rig.statuses, QStringList{"Reading the image of the display screen"});
        w->close();
    }

    void inkColourRepaintsAndSavesWithoutAnExchange()
    {
        ScreenRig rig;
        QPointer<ScreenWindow> w = rig.make();
        const QColor ink(200, 10, 20);
        rig.prompts.colours.enqueue(ink);
        rig.prompts.colours.enqueue(std::nullopt); // the background dialog cancelled
        QTest::mouseClick(w->m_penColourButton, Qt::LeftButton);
        QTest::mouseClick(w->m_backgroundColourButton, Qt::LeftButton);
        // Still just the read that make() did: new colours are painted over the picture already
        // held.
        QCOMPARE(rig.exchanges, 1);
        // The dialogs start from the colours in use, here the ones a window has without any
        // setting.
        QCOMPARE(rig.prompts.colourInitials, (QList<QColor>{QColor(31, 44, 37), QColor(225, 234, 234)}));
        // The picture has a margin of 2 pixels on each side, 128 + 4 by 64 + 4, so the meter's
        // first pixel is at (2, 2) and (1, 1) still shows the background.
        QCOMPARE(w->currentImage()->pixmap().toImage().pixelColor(2, 2), ink);
        QCOMPARE(QImage(rig.file).pixelColor(2, 2), ink);
        QCOMPARE(QImage(rig.file).pixelColor(1, 1), QColor(225, 234, 234));
        // Red is kept in the lowest byte, then green, then blue: 200 + 10 x 256 + 20 x 65536 =
        // 1313480.
        QCOMPARE(rig.settings->readInteger("Screenshot", "PenColor", 0), 200 | 10 << 8 | 20 << 16);
        // A cancelled dialog must not write the colour it started from, or the default would
        // become a fixed choice.
        QVERIFY(!rig.settings->valueExists("Screenshot", "BackgroundColor"));
        w->close();
    }

    void doubleSizeReadsAgainAndIsRemembered()
    {
        ScreenRig rig;
        QPointer<ScreenWindow> w = rig.make();
        QCOMPARE(QImage(rig.file).size(), QSize(132, 68));
        QTest::mouseClick(w->m_doubleSizeBox, Qt::LeftButton);
        QCOMPARE(rig.exchanges, 2);
        QCOMPARE(rig.settings->readString("Screenshot", "Double"), QStringLiteral("Yes"));
        // The margin is doubled along with the picture: 2 x 132 by 2 x 68.
        QCOMPARE(QImage(rig.file).size(), QSize(264, 136));
        QCOMPARE(w->size(), QSize(318, 300));
        QTest::mouseClick(w->m_doubleSizeBox, Qt::LeftButton);
        QCOMPARE(rig.settings->readString("Screenshot", "Double"), QStringLiteral("No"));
        QCOMPARE(w->size(), QSize(190, 230));
        w->close();
    }

    void closeDuringAReadWaitsForItsEnd()
    {
        ScreenRig rig;
        QPointer<ScreenWindow> w = rig.make();
        bool stillThere = false;
        // Set only after make(), whose own read must go through undisturbed; the next getPicture()
        // runs it.
        rig.duringRead = [&] {
            // Inside the lambda a failed QVERIFY leaves only the lambda. stillThere then stays
            // false, so the test stops at the check after the read.
            QVERIFY(!w->m_closeButton->isEnabled());
            QVERIFY(!w->close());
            // Carries out any deletion already scheduled. Had close() scheduled one, the window
            // would vanish here, in the middle of its own read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stillThere = !w.isNull();
        };
        w->getPicture();
        QVERIFY(stillThere);
        // The close asked for during the read takes effect once the read is over. No event loop
        // runs in this test, so the deletion has to be sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    void unwritableFileIsSaidAndThePictureStillShown()
    {
        ScreenRig rig;
        rig.texts.setLanguage(LangEnglish);
        // The folder "missing" does not exist, so the file cannot be created. The path is changed
        // before make(), which hands it to the window.
        rig.file = rig.dir.filePath("missing/Screenshot.bmp");
        QPointer<ScreenWindow> w = rig.make();
        QCOMPARE(rig.statuses.last(), "Can't save file " + rig.file);
        // A failed save costs only the file: the label and the clipboard still get the picture,
        // 132 x 68 with its margin.
        QCOMPARE(w->currentImage()->pixmap().size(), QSize(132, 68));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(132, 68));
        w->close();
    }

    void textsInBothLanguages()
    {
        for (const quint8 lang : {LangRussian, LangEnglish}) {
            ScreenRig rig;
            // Each language gets a rig and window of its own, and the language is set before the
            // window is built.
            rig.texts.setLanguage(lang);
            QPointer<ScreenWindow> w = rig.make();
            const bool en = lang == LangEnglish;
            QCOMPARE(w->windowTitle(), en ? QStringLiteral("Screenshot") : QStringLiteral("Экран прибора"));
            QCOMPARE(w->m_getPictureButton->text(), en ? QStringLiteral("Consider the image of the screen")
                                                       : QStringLiteral("Считать образ экрана"));
            QCOMPARE(w->m_penColourButton->text(),
                     en ? QStringLiteral("Ink color") : QStringLiteral("Цвет чернил"));
            QCOMPARE(w->m_backgroundColourButton->text(),
                     en ? QStringLiteral("Background") : QStringLiteral("Цвет фона"));
            QCOMPARE(w->m_closeButton->text(), en ? QStringLiteral("Close") : QStringLiteral("Закрыть"));
            QCOMPARE(w->m_doubleSizeBox->text(),
                     en ? QStringLiteral("Double size") : QStringLiteral("Двойной размер"));
            w->close();
        }
    }
};

QTEST_MAIN(ScreenWindowTest)
#include "test_screen_window.moc"

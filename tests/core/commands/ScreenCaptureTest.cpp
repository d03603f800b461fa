/*
 * Checks how a meter's reply becomes a picture and a saved bitmap. ScriptedScreen plays the meter:
 * its request callback copies the next scripted reply into the screen area, and readPicture then
 * picks the kind of picture from the announced length, draws it and saves it. Captures built on
 * the same request share its busy state, so a second one is refused while the first still waits.
 */
#include "support/TestFiles.h"

#include "core/commands/ScreenCapture.h"
#include "core/device/ScreenArea.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

namespace {

const QColor Ink(0, 0, 0);
const QColor Background(255, 255, 255);

// A meter that answers each exchange with the next reply: the announced length and the bytes.
struct ScriptedScreen
{
    // The announced length is kept apart from the bytes, so a reply can claim 200000 and deliver
    // 1024.
    struct Reply
    {
        quint32 length;
        QByteArray bytes;
        RequestResult result = RequestResult::Completed;
    };
    QList<Reply> replies;
    int exchanges = 0;
    // Runs once inside the next exchange, as the window's events run while it waits for the reply.
    std::function<void()> meanwhile;

    // The front end's one screen request, which its captures share.
    ScreenRequest request{[this](ScreenArea &area, const std::function<bool()> &) {
        // A length left from the last reply would make a request that received nothing look like a
        // full one.
        EXPECT_EQ(area.ScreenLength, 0u) << "the length is zeroed before each request";
        ++exchanges;
        // The member is emptied before the call, so a nested exchange on this meter would not run
        // the action again.
        if (meanwhile)
            std::exchange(meanwhile, {})();
        // Each exchange uses up one reply, so a test has to queue as many as it expects.
        const Reply r = replies.takeFirst();
        std::memcpy(area.ScreenBuffer.data(), r.bytes.constData(), size_t(r.bytes.size()));
        area.ScreenLength = r.length;
        return r.result;
    }};
};

// 1024 bytes are 8192 bits, a dot each for 128 x 64; the picture of 132 x 68 adds 2 pixels on each
// side. Bit 0 of the first byte is therefore probed at (2, 2), and bit 1 one pixel lower, at (2,
// 3).
QByteArray mono(char first)
{
    QByteArray b(1024, '\0');
    b[0] = first;
    return b;
}

} // namespace

class ScreenCaptureTest : public ::testing::Test
{
protected:
    // The request calls back into the meter, so the meter must outlive the capture.
    ScreenCapture capture(ScriptedScreen &meter)
    {
        ScreenCapture c(meter.request, dir.filePath(QStringLiteral("Screenshot.bmp")));
        c.ink = Ink;
        c.background = Background;
        return c;
    }
    QImage saved() const { return QImage(dir.filePath(QStringLiteral("Screenshot.bmp"))); }

    QTemporaryDir dir;
};

TEST_F(ScreenCaptureTest, ReplyLengthDecidesWhatIsDrawn)
{
    QByteArray colour(153600, '\0');
    // Two bytes a pixel, low byte first: the first pixel becomes 0x7C00, five red bits, expected
    // as pure red.
    colour[1] = char(0x7C);
    // A short reply leaves the rest of the buffer as the previous one left it.
    QByteArray longer = mono(0x02) + QByteArray(2000, char(0xFF));
    struct Case
    {
        const char *name;
        ScriptedScreen::Reply reply;
        ScreenKind kind;
        QSize size;
        QPoint probe;
        QColor colour;
    };
    const Case cases[] = {
        {"monochrome", {1024, mono(0x01)}, ScreenKind::Mono, {132, 68}, {2, 2}, Ink},
        {"colour", {153600, colour}, ScreenKind::Colour, {244, 324}, {2, 2}, QColor(255, 0, 0)},
        {"other length, first 1024 bytes", {3024, longer}, ScreenKind::Mono, {132, 68}, {2, 3}, Ink},
        {"oversized, first 1024 bytes", {200000, mono(0x01)}, ScreenKind::Mono, {132, 68}, {2, 2}, Ink},
        {"short", {3, QByteArray("\x01", 1)}, ScreenKind::Mono, {132, 68}, {2, 2}, Ink},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScreen meter;
        meter.replies = {c.reply};
        ScreenCapture screen = capture(meter);
        EXPECT_EQ(screen.readPicture(), RequestResult::Completed);
        EXPECT_EQ(screen.kind(), c.kind);
        EXPECT_EQ(screen.picture().size(), c.size);
        EXPECT_EQ(screen.picture().pixelColor(c.probe), c.colour);
        EXPECT_TRUE(screen.saved());
        // QImage comparison takes the format into account, and a loaded file may come back in
        // another one.
        EXPECT_EQ(saved().convertToFormat(QImage::Format_RGB32), screen.picture());
    }
}

TEST_F(ScreenCaptureTest, NothingReceivedOrAFailedRequestLeavesThePicture)
{
    for (const RequestResult result :
         {RequestResult::Completed, RequestResult::Failed, RequestResult::Cancelled}) {
        ScriptedScreen meter;
        meter.replies = {{1024, mono(0x01)}, {0, {}, result}};
        // A full length with a failed or cancelled result shows that the result alone is enough to
        // keep the old picture.
        if (result != RequestResult::Completed)
            meter.replies.last().length = 1024;
        ScreenCapture screen = capture(meter);
        screen.readPicture();
        const QImage before = screen.picture();
        // The first read saved this file; with it gone, a second save would be noticed.
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Screenshot.bmp"))));
        EXPECT_EQ(screen.readPicture(), result);
        EXPECT_EQ(screen.picture(), before);
        EXPECT_EQ(screen.kind(), ScreenKind::Mono);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Screenshot.bmp")))) << "nothing new to save";
    }
}

TEST_F(ScreenCaptureTest, ColourChangeRedrawsAndSavesWithoutAnExchange)
{
    ScriptedScreen meter;
    meter.replies = {{1024, mono(0x01)}};
    ScreenCapture screen = capture(meter);
    screen.doubleSize = true;
    screen.readPicture();
    screen.ink = QColor(200, 0, 0);
    screen.drawMono();
    EXPECT_EQ(meter.exchanges, 1);
    EXPECT_EQ(screen.picture().size(), QSize(264, 136));
    // At double size the dot from (2, 2) covers pixels 4 and 5 each way.
    EXPECT_EQ(screen.picture().pixelColor(5, 5), QColor(200, 0, 0));
    EXPECT_EQ(saved().pixelColor(5, 5), QColor(200, 0, 0));
}

TEST_F(ScreenCaptureTest, UnwritableFileStillGivesThePicture)
{
    ScriptedScreen meter;
    meter.replies = {{1024, mono(0x01)}};
    // The folder "missing" is never created, so saving fails while the reading itself still
    // completes.
    ScreenCapture screen(meter.request, dir.filePath(QStringLiteral("missing/Screenshot.bmp")));
    EXPECT_EQ(screen.readPicture(), RequestResult::Completed);
    EXPECT_FALSE(screen.saved());
    EXPECT_EQ(screen.picture().size(), QSize(132, 68));
}

TEST_F(ScreenCaptureTest, OnlyOneCaptureOfAFrontEndReadsAtATime)
{
    ScriptedScreen meter;
    meter.replies = {{1024, mono(0x01)}, {1024, mono(0x02)}};
    ScreenCapture first = capture(meter);
    ScreenCapture second = capture(meter);
    // Another front end has a screen request of its own.
    ScriptedScreen otherMeter;
    otherMeter.replies = {{1024, mono(0x01)}};
    ScreenCapture elsewhere = capture(otherMeter);
    // Both start with the opposite of the expected result, so an action that never ran would fail
    // the test.
    RequestResult nested = RequestResult::Completed;
    RequestResult nestedElsewhere = RequestResult::Failed;
    // A second window opened while the first waits for its reply.
    meter.meanwhile = [&] {
        nested = second.readPicture();
        nestedElsewhere = elsewhere.readPicture();
    };
    EXPECT_EQ(first.readPicture(), RequestResult::Completed);
    EXPECT_EQ(nested, RequestResult::Failed);
    // The refused read made no exchange, so the second reply is still there for the last read.
    EXPECT_EQ(meter.exchanges, 1);
    EXPECT_EQ(nestedElsewhere, RequestResult::Completed);
    EXPECT_EQ(second.readPicture(), RequestResult::Completed) << "free again once the first has ended";
}

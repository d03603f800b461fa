/*
 * Saves, reloads and exports a small hand-made report and checks the results on disk.
 * sampleReport() builds the pages directly, without the layout step, so sizes and texts are known
 * beforehand. One group of tests covers the saved format, including broken copies of a good file.
 * The other covers pictures and plain text: how files are named, what size they have and what they
 * hold. Files are written to a temporary folder that belongs to the fixture.
 */
#include "ReportTestSupport.h"

#include "support/TestFiles.h"

#include "core/lang/LangIndex.h"
#include "core/report/ReportExport.h"
#include "core/report/ReportFile.h"
#include "core/report/ReportTypeface.h"

#include <QImage>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

// The pages are all alike: a title of two lines without a frame, and below it two framed cells
// side by side. The fractional page size is deliberate input for the rounding check on pictures.
PreparedReport sampleReport(int pages)
{
    PreparedReport report;
    report.pageSize = QSizeF(793.7, 1122.5);
    for (int p = 0; p < pages; ++p) {
        PreparedPage page;
        PreparedCell title{QRectF(75.6, 37.8, 600, 30),
                           {QString::fromUtf8("Измеренные значения"), "2020.08.05"},
                           21.5,
                           14,
                           true,
                           false,
                           int(Qt::AlignHCenter | Qt::AlignTop)};
        PreparedCell cell{QRectF(75.6, 90, 80, 20), {QStringLiteral("12.5")}, 15.3, 10, false, true,
                          int(Qt::AlignCenter)};
        PreparedCell next = cell;
        // Moved by exactly the width of the first cell, so the two touch and share a top edge,
        // which makes them one row in the text export.
        next.rect.translate(80, 0);
        next.lines = {QString::fromUtf8("Берёза")};
        page.cells = {title, cell, next};
        report.pages.append(page);
    }
    return report;
}

struct ReportFileTest : ::testing::Test
{
    ReportFileTest() { ensureGuiApplication(); }
    QTemporaryDir dir;
};

TEST_F(ReportFileTest, savedReportReadsBackTheSame)
{
    const PreparedReport report = sampleReport(3);
    const QString path = dir.filePath("r.hygorep");
    ASSERT_EQ(saveReportFile(report, path), ReportFileError::None);
    // Starts as a failure, so the check below passes only if loading sets it to None.
    ReportFileError error = ReportFileError::CannotOpen;
    const std::optional<PreparedReport> back = loadReportFile(path, &error);
    EXPECT_EQ(error, ReportFileError::None);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, report);
}

TEST_F(ReportFileTest, damagedOrForeignFilesAreRefused)
{
    const QString good = dir.filePath("good.hygorep");
    ASSERT_EQ(saveReportFile(sampleReport(2), good), ReportFileError::None);
    const QByteArray bytes = readBytes(good);
    QByteArray newer = bytes;
    // The format version starts at byte 8, and 9 is higher than the version this code can read.
    newer[8] = 9;
    QByteArray hugeCount = bytes;
    // The page count takes the four bytes from 26, lowest byte first. These give 2147483647, far
    // more pages than the remaining bytes could hold.
    hugeCount.replace(26, 4, QByteArray("\xff\xff\xff\x7f", 4));
    // 60000 units wide: its page image alone would take gigabytes.
    QByteArray hugePage = bytes;
    const double side = 60000;
    // The page width is the eight-byte number at offset 10. The length of the file stays the same,
    // so only the value itself can give it away.
    hugePage.replace(10, 8, QByteArray(reinterpret_cast<const char *>(&side), 8));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        ReportFileError error;
    };
    // Cut at 20 bytes, the file still has its start and version but ends before the page count at
    // 26, so it is Damaged and not NotAReport. Even one byte too few or too many is refused.
    const Case cases[] = {
        {"empty", QByteArray(), ReportFileError::NotAReport},
        {"a project file", QByteArray(20, '\0'), ReportFileError::NotAReport},
        {"a newer version", newer, ReportFileError::NewerVersion},
        {"cut in the header", bytes.left(20), ReportFileError::Damaged},
        {"cut in a cell", bytes.left(bytes.size() / 2), ReportFileError::Damaged},
        {"cut by one byte", bytes.chopped(1), ReportFileError::Damaged},
        {"trailing bytes", bytes + "x", ReportFileError::Damaged},
        {"a page count beyond the file", hugeCount, ReportFileError::Damaged},
        {"a page wider than any paper", hugePage, ReportFileError::Damaged},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath("bad.hygorep");
        ASSERT_TRUE(writeFile(path, c.bytes));
        // Starts as None, so a loader that fails without setting the error is caught.
        ReportFileError error = ReportFileError::None;
        EXPECT_FALSE(loadReportFile(path, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(reportFileErrorText(error, path, LangEnglish).isEmpty());
    }
    ReportFileError error = ReportFileError::None;
    // A file that is not there is told apart from one with bad contents.
    EXPECT_FALSE(loadReportFile(dir.filePath("missing.hygorep"), &error));
    EXPECT_EQ(error, ReportFileError::CannotOpen);
}

TEST_F(ReportFileTest, imagesAreOneFilePerPageUnlessThereIsOne)
{
    EXPECT_EQ(reportImageFiles("/d/report.gif", 1), QStringList{"/d/report.gif"});
    // The number goes before the last extension only, so "v2" stays part of the name. Numbering
    // starts at 1.
    EXPECT_EQ(reportImageFiles("/d/report.v2.jpg", 3),
              (QStringList{"/d/report.v2_1.jpg", "/d/report.v2_2.jpg", "/d/report.v2_3.jpg"}));
}

TEST_F(ReportFileTest, formatsFollowTheExtension)
{
    struct Case
    {
        const char *path;
        std::optional<ReportFormat> format;
    };
    // The case of the letters does not matter, as "a.BMP" shows. An unknown or absent extension
    // gives no format.
    const Case cases[] = {
        {"a.pdf", ReportFormat::Pdf},       {"a.BMP", ReportFormat::Bmp}, {"a.jpg", ReportFormat::Jpeg},
        {"a.jpeg", ReportFormat::Jpeg},     {"a.gif", ReportFormat::Gif}, {"a.txt", ReportFormat::Text},
        {"a.hygorep", ReportFormat::Saved}, {"a.png", std::nullopt},      {"a", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportFormatOf(QString::fromLatin1(c.path)), c.format) << c.path;
}

TEST_F(ReportFileTest, picturesHaveThePageSize)
{
    const PreparedReport report = sampleReport(2);
    for (const ReportFormat format : {ReportFormat::Bmp, ReportFormat::Jpeg, ReportFormat::Gif}) {
        const QString suffix = format == ReportFormat::Bmp    ? "bmp"
                               : format == ReportFormat::Jpeg ? "jpg"
                                                              : "gif";
        const QString path = dir.filePath("page." + suffix);
        ASSERT_EQ(exportReportFile(report, path, format), ReportFileError::None) << suffix.toStdString();
        // Two pages give two numbered files for each format. The export takes the plain path, and
        // reportImageFiles tells which names it has to have written.
        for (const QString &file : reportImageFiles(path, 2)) {
            int width = 0, height = 0;
            if (format == ReportFormat::Gif) {
                int error = 0;
                GifFileType *gif = DGifOpenFileName(file.toLocal8Bit().constData(), &error);
                ASSERT_NE(gif, nullptr) << file.toStdString();
                // Opening a GIF reads just its header. The images have to be read in before
                // ImageCount means anything.
                ASSERT_EQ(DGifSlurp(gif), GIF_OK);
                width = gif->SWidth;
                height = gif->SHeight;
                // Each page is a file of its own, not a frame of an animation.
                EXPECT_EQ(gif->ImageCount, 1);
                DGifCloseFile(gif, &error);
            } else {
                const QImage image(file);
                width = image.width();
                height = image.height();
            }
            // The page of 793.7 by 1122.5 units becomes 794 by 1123 whole pixels.
            EXPECT_EQ(width, 794) << file.toStdString();
            EXPECT_EQ(height, 1123) << file.toStdString();
        }
    }
    // A picture of a page shows its frames: the framed cell's left edge is dark.
    ReportTypeface typeface;
    const QImage page = renderReportPage(report, 0, typeface);
    // The frame's left edge is at 75.6, so it may be drawn in pixel column 75 or 76, and the
    // darker of the two is taken. Row 100 lies inside the cell, which reaches from 90 to 110.
    EXPECT_LT(std::min(qGray(page.pixel(75, 100)), qGray(page.pixel(76, 100))), 128);
    // This corner lies outside all cells and shows that the page is painted white first.
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(ReportFileTest, plainTextHoldsEveryRowInUtf8)
{
    const QString path = dir.filePath("report.txt");
    ASSERT_EQ(exportReportFile(sampleReport(2), path, ReportFormat::Text), ReportFileError::None);
    const QString text = QString::fromUtf8(readBytes(path));
    // The two lines of the title are joined by a space, cells of one row are parted by a tab, and
    // each row ends with a line feed. A form feed stands between pages but not after the last.
    const QString page = QString::fromUtf8("Измеренные значения 2020.08.05\n12.5\tБерёза\n");
    EXPECT_EQ(text, page + u'\f' + page);
}

TEST_F(ReportFileTest, anUnwritableTargetFailsAndLeavesNothing)
{
    // The folder does not exist and is not created by the export, so the file cannot be opened for
    // writing.
    const QString path = dir.filePath("no-such-folder/report.pdf");
    QString failed;
    EXPECT_EQ(exportReportFile(sampleReport(1), path, ReportFormat::Pdf, &failed),
              ReportFileError::CannotWrite);
    // The caller gets the path that failed, which it could not guess when an export writes several
    // files.
    EXPECT_EQ(failed, path);
    EXPECT_EQ(saveReportFile(sampleReport(1), path), ReportFileError::CannotWrite);
}

} // namespace

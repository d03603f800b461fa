/*
 * Turns a prepared report into files: a PDF, plain text, the saved form, or one picture per page.
 * exportReportFile picks the writer for a format, which reportFormatOf reads off a path's
 * extension. PDF pages and pictures both pass through drawReportPage on a painter scaled to report
 * units, so they share one drawing. The PDF, BMP, JPEG and text writers fill a QSaveFile and
 * commit it as their last step, so that a return before it leaves an earlier file at the path as
 * it was.
 */
#include "core/report/ReportExport.h"
#include "core/text/WholeFile.h"

#include "core/report/GifWriter.h"
#include "core/report/ReportPainter.h"
#include "core/report/ReportTypeface.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>
#include <map>

namespace {

bool writePdf(const PreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the painter and then the PDF writer before the commit below. The
        // closing part of the document is written only when painting ends, so a commit inside the
        // block would keep a cut file.
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("HYGO"));
        pdf.setResolution(600);
        // From units of 1/96 inch to points of 1/72 inch: an A4 width of 793.7 units becomes 595.3
        // points.
        pdf.setPageSize(QPageSize(report.pageSize / 96.0 * 72.0, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        if (!painter.isActive())
            return false;
        ReportTypeface typeface;
        for (qsizetype i = 0; i < report.pages.size(); ++i) {
            // The PDF writer starts with its first page open, so a new one is asked for only
            // between pages.
            if (i > 0)
                pdf.newPage();
            // The scale multiplies the one the painter already has. Without the restore, the
            // second page at 600 dpi would be drawn 6.25 times too large.
            painter.save();
            scaleToReportUnits(painter);
            drawReportPage(painter, report.pages[i], typeface);
            painter.restore();
        }
    }
    return commitWholeFile(file);
}

bool writeImage(const QImage &image, const QString &path, ReportFormat format)
{
    if (format == ReportFormat::Gif)
        return writeGif(image, path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format == ReportFormat::Bmp ? "bmp" : "jpg");
    if (format == ReportFormat::Jpeg)
        writer.setQuality(90);
    return writer.write(image) && commitWholeFile(file);
}

bool writeText(const PreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = reportPlainText(report).toUtf8();
    return file.write(bytes) == bytes.size() && commitWholeFile(file);
}

} // namespace

std::optional<ReportFormat> reportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (suffix == QLatin1String("bmp"))
        return ReportFormat::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return ReportFormat::Jpeg;
    if (suffix == QLatin1String("gif"))
        return ReportFormat::Gif;
    if (suffix == QLatin1String("txt"))
        return ReportFormat::Text;
    if (suffix == QLatin1String(ReportFileSuffix))
        return ReportFormat::Saved;
    return std::nullopt;
}

QStringList reportImageFiles(const QString &path, int pageCount)
{
    if (pageCount <= 1)
        return {path};
    const QFileInfo info(path);
    // Only the last extension is split off: out/may.2.gif with two pages gives out/may.2_1.gif and
    // out/may.2_2.gif.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList files;
    for (int i = 1; i <= pageCount; ++i)
        files.append(QStringLiteral("%1_%2.%3").arg(stem).arg(i).arg(info.suffix()));
    return files;
}

QImage renderReportPage(const PreparedReport &report, int page, ReportTypeface &typeface)
{
    QImage image(int(std::lround(report.pageSize.width())), int(std::lround(report.pageSize.height())),
                 QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi, so scaleToReportUnits scales by 1 and a report unit is one
    // pixel.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    scaleToReportUnits(painter);
    drawReportPage(painter, report.pages.value(page), typeface);
    return image;
}

QString reportPlainText(const PreparedReport &report)
{
    QString text;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            text += QLatin1Char('\f');
        // Cells that share a top edge print as one line, left to right.
        std::map<qint64, std::map<qint64, QString>> rows;
        // The keys are tenths of a unit, so tops of 50.01 and 50.04 both give 500 and share a
        // line. The maps sort rows downwards and cells rightwards whatever their order in the
        // page; a later cell with the same two keys replaces the earlier one.
        for (const PreparedCell &cell : report.pages[p].cells)
            rows[std::llround(cell.rect.top() * 10)][std::llround(cell.rect.left() * 10)] = cell.text();
        for (const auto &[top, cells] : rows) {
            QStringList line;
            for (const auto &[left, cellText] : cells)
                line.append(cellText);
            text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return text;
}

ReportFileError exportReportFile(const PreparedReport &report, const QString &path, ReportFormat format,
                                 QString *failedFile)
{
    auto failed = [&](const QString &file) {
        if (failedFile)
            *failedFile = file;
        return ReportFileError::CannotWrite;
    };
    switch (format) {
    case ReportFormat::Pdf: return writePdf(report, path) ? ReportFileError::None : failed(path);
    case ReportFormat::Text: return writeText(report, path) ? ReportFileError::None : failed(path);
    case ReportFormat::Saved: {
        const ReportFileError error = saveReportFile(report, path);
        return error == ReportFileError::None ? error : failed(path);
    }
    case ReportFormat::Bmp:
    case ReportFormat::Jpeg:
    case ReportFormat::Gif: {
        const QStringList files = reportImageFiles(path, int(report.pages.size()));
        ReportTypeface typeface;
        // Stops at the first picture that fails; those already written for earlier pages stay on
        // disk.
        for (qsizetype i = 0; i < files.size(); ++i)
            if (!writeImage(renderReportPage(report, int(i), typeface), files[i], format))
                return failed(files[i]);
        return ReportFileError::None;
    }
    }
    return failed(path);
}

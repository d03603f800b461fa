// A saved report (.hygorep) as the preview opens it: the message of a refused file, or the report's
// text, a search in it and its first page drawn as the image exports draw it. A report that opened,
// saved again, must open again and save to the same bytes.
#include "FuzzSupport.h"
#include "core/lang/LangIndex.h"

#include "support/TestFiles.h"

#include "core/report/ReportExport.h"
#include "core/report/ReportFile.h"
#include "core/report/ReportFind.h"
#include "core/report/ReportTypeface.h"

#include <QDir>
#include <QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString input = QDir(fuzzFolder()).filePath(QStringLiteral("input.hygorep"));
    static const QString saved = QDir(fuzzFolder()).filePath(QStringLiteral("saved.hygorep"));
    static const QString again = QDir(fuzzFolder()).filePath(QStringLiteral("again.hygorep"));
    writeFuzzFile(input, data, size);
    ReportFileError error = ReportFileError::None;
    const std::optional<PreparedReport> report = loadReportFile(input, &error);
    if (!report) {
        for (const quint8 lang : {LangRussian, LangEnglish})
            reportFileErrorText(error, input, lang);
        return 0;
    }
    reportPlainText(*report);
    findInReport(*report, QStringLiteral("e"));
    ReportTypeface typeface;
    renderReportPage(*report, 0, typeface);

    if (saveReportFile(*report, saved) != ReportFileError::None)
        std::abort();
    const std::optional<PreparedReport> reopened = loadReportFile(saved);
    if (!reopened || saveReportFile(*reopened, again) != ReportFileError::None ||
        readBytes(saved) != readBytes(again))
        std::abort();
    return 0;
}

/*
 * Prepares a process for fuzzing and gives its runs one temporary folder, through which raw inputs
 * reach code that reads files. startFuzzing comes before the first input: it sets up Qt and
 * creates the folder at once. A folder or file that cannot be made aborts the process.
 */
#include "FuzzSupport.h"

#include "support/TestFiles.h"

#include "core/lang/LangIndex.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder for the fuzz files\n");
        std::abort();
    }
    return dir;
}

} // namespace

void startFuzzing()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropMessage);
    // QGuiApplication keeps a reference to argc and uses argv, so both must live as long as it
    // does.
    static int argc = 1;
    static char name[] = "hygo_fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: it must outlive every static the runs leave behind.
    static auto *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
    folder();
}

QString fuzzFolder()
{
    return folder().path();
}

QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void writeFuzzFile(const QString &path, const uint8_t *data, size_t size)
{
    if (!writeFile(path, fuzzBytes(data, size))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

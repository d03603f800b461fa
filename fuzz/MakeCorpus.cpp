// Writes the seed corpora of the fuzz targets under the folder given: a few small files of each kind,
// made by the same builders and writers the tests use. scripts/fuzz --seed runs it into fuzz/corpus.
#include "FuzzSupport.h"

#include "support/LittleEndian.h"
#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"

#include "core/device/DeviceEvents.h"
#include "core/device/MeterProtocol.h"
#include "core/lang/LangFiles.h"
#include "core/lang/TextCatalogue.h"
#include "core/materials/CoefFile.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MaterialGrids.h"
#include "core/materials/NamesFile.h"
#include "core/project/ProjectStore.h"
#include "core/project/Snapshot.h"
#include "core/report/ReportFile.h"
#include "core/tables/HeadlessView.h"
#include "core/text/Cp1251.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace MeterProtocol;

// Set by main before the first seed is written; seed() resolves every target folder against it.
QString g_root;

// Writes one input to root/target/name, creating the folders on the way and replacing a file of
// that name. A failure ends the program with status 1, so a partial corpus is not reported as
// success.
void seed(const char *target, const char *name, const QByteArray &bytes)
{
    const QString folder = QDir(g_root).filePath(QString::fromLatin1(target));
    if (!QDir().mkpath(folder) || !writeFile(QDir(folder).filePath(QString::fromLatin1(name)), bytes)) {
        std::fprintf(stderr, "cannot write the seed %s/%s\n", target, name);
        std::exit(1);
    }
}

// The escape \x01 ends before "second" only because s is no hexadecimal digit; a following letter
// from a to f would be taken into the escape.
const QByteArray CommentBlockSeed("[Note]\r\nComment=North wall\x01second line\r\n"
                                  "[CommentW]\r\nN200805090500000001=wet corner\r\n"
                                  "[CommentGrad]\r\nN200805090500000002=\"quoted\"\r\n");

// Two moisture and one calibration record with a comment block, saved as a project and as a snapshot.
void projectSeeds()
{
    ScriptedPrompts prompts(ScriptedPrompts::Mode::Lenient);
    const TextCatalogue catalogue(LangEnglish);
    HeadlessView view(catalogue);
    ProjectStore store(prompts, view, catalogue);
    store.setTempFolder(fuzzFolder());
    const QString path = QDir(fuzzFolder()).filePath(QStringLiteral("seed.hygo"));
    if (!store.createProject(path))
        std::exit(1);
    // Read before the working files are filled, because the later save goes to the same path and
    // replaces this content.
    seed("project_file", "empty.hygo", readBytes(path));
    const TestArchive moisture{.moisture = 2};
    const TestArchive calibration{.calibration = 1, .firstNumber = 3};
    if (!writeFile(store.commentFile(), CommentBlockSeed) ||
        !writeFile(store.archiveFileW(), storedRecords(moisture.records())) ||
        !writeFile(store.archiveFileGrad(), storedRecords(calibration.records())))
        std::exit(1);
    // The records were written straight into the working files, past the store, so the counts are
    // set by hand. They must match the archives above: two moisture records and one calibration
    // record.
    store.setCountW(2);
    store.setCountGrad(1);
    if (!store.saveProject(path))
        std::exit(1);
    seed("project_file", "three-records.hygo", readBytes(path));
    // Built from a record list without the store, so this seed does not depend on the working
    // files above.
    seed("project_file", "no-comment.hygo",
         projectFile(TestArchive{.moisture = 1, .calibration = 1}.records()));

    const QString snapshot = QDir(fuzzFolder()).filePath(QStringLiteral("Undo01"));
    const ViewBlock block{{0, 1, 8, 1}, {-1, -1, -1, -1}, PageW};
    const SnapshotTexts texts{QStringLiteral("Undone: sort"), QStringLiteral("Redone: sort"),
                              QStringLiteral("Undo sort"), QStringLiteral("Redo sort")};
    // The snapshot takes the store's header and working files as they stand after the save, so it
    // holds the same three records as the project seed.
    if (!writeSnapshot(snapshot, store.header(), store.workingFiles(), block, texts))
        std::exit(1);
    seed("undo_snapshot", "three-records", readBytes(snapshot));
}

void textSeeds()
{
    seed("comment_block", "comments.ini", CommentBlockSeed);
    seed("comment_block", "empty.ini", {});
    seed("settings_ini", "first-start.ini", "[Config]\r\nLangId=Eng\r\nUses=1\r\n");
    // Mixes ordinary values with awkward ones: a negative column width, a window at 5000, -3, and
    // a project list that goes from 1 to 3 without a 2.
    seed("settings_ini", "used.ini",
         "[Config]\r\nLangId=Rus\r\nUses=12\r\nReportAddComments=Y\r\n"
         "[FormMain]\r\nLeft=10\r\nTop=20\r\nWidth=900\r\nHeight=700\r\nWindowState=Maximized\r\n"
         "WidthStringGridW_0=11111\r\nWidthStringGridW_8=-5\r\n"
         "[frmStatus]\r\nLeft=5000\r\nTop=-3\r\n"
         "[Projects]\r\nProjectFile1=/home/u/site.hygo\r\nProjectFile3=C:\\Proj\\a.hygo\r\n"
         "[Screenshot]\r\nDouble=Yes\r\nPenColor=16711680\r\nBackgroundColor=-1\r\n");
    const QString folder = QDir(fuzzFolder()).filePath(QStringLiteral("Language"));
    if (!createLangFiles(folder))
        std::exit(1);
    // A few lines of the real file keep the seed small; the rest comes back when a text is missing.
    const QList<QByteArray> lines = readBytes(folder + QStringLiteral("/English.ini")).split('\n');
    // Splitting removes only the line feeds and the join puts them back, so a carriage return
    // stays on its line. The doubled backslash puts a backslash and an n into the file, not a line
    // break, which keeps the added entry on one line.
    seed("language_ini", "english-start.ini",
         lines.mid(0, 8).join('\n') + "\nUserKey=\" kept \\n text\"\r\n");
    const QList<QByteArray> russian = readBytes(folder + QStringLiteral("/Russian.ini")).split('\n');
    // The join adds no line feed after the sixth line, so this seed also covers a file that ends
    // without one.
    seed("language_ini", "russian-start.ini", russian.mid(0, 6).join('\n'));

    seed("coef_file", "type0.bin", coefFileBytes(0, defaultCoefTable(0)));
    // The coefficients target first reads each file as type 0 and reads again only when the file
    // names another type; this seed leads it into that second read.
    seed("coef_file", "type2.bin", coefFileBytes(2, defaultCoefTable(2)));
    seed("names_file", "defaults.txt", namesFileBytes(defaultNameTexts()));
    NamesGridTexts few;
    few[0] = {QStringLiteral("Сосна"), QStringLiteral("Pine")};
    few[21] = {QStringLiteral("Дуб, сухой"), QStringLiteral("Oak")};
    // Only rows 0 and 21 are given texts, and the result is cut to at most 300 bytes, so a longer
    // file ends early.
    seed("names_file", "short.txt", namesFileBytes(few).left(300));

    PreparedReport report;
    report.pageSize = QSizeF(794, 1123);
    PreparedCell title;
    title.rect = QRectF(40, 40, 700, 30);
    title.lines = QStringList{QStringLiteral("Moisture of site 1")};
    title.lineHeight = 20;
    title.fontSize = 14;
    title.bold = true;
    title.align = 0x84;
    PreparedCell cell;
    cell.rect = QRectF(40, 80, 120, 40);
    cell.lines = QStringList{QStringLiteral("12,5"), QStringLiteral("Берёза")};
    cell.lineHeight = 16;
    cell.frame = true;
    cell.align = 0x22;
    // The framed cell appears on both pages, first beside the title and then alone. Its two lines
    // of 16 need 32 of the 40 units of its height.
    report.pages = {PreparedPage{{title, cell}}, PreparedPage{{cell}}};
    const QString reportFile = QDir(fuzzFolder()).filePath(QStringLiteral("seed.hygorep"));
    if (saveReportFile(report, reportFile) != ReportFileError::None)
        std::exit(1);
    seed("report_file", "two-pages.hygorep", readBytes(reportFile));
}

// The single byte that opens every meter_replies seed and names the request; the bytes after it
// are the meter's replies.
QByteArray request(DeviceRequest r)
{
    return QByteArray(1, char(r));
}

// Filler that shows a shifted or swapped byte: 3, 10, 17 and so on, with only the low eight bits
// kept, so index 36 gives 255 and index 37 gives 6. As 7 is odd, the pattern repeats only after
// 256 bytes.
QByteArray counting(int size)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// One reply byte for each chunk written, counting up from 0 and starting again at 0 after 255.
QByteArray acks(int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b.append(char(i));
    return b;
}

// FuzzTransport hands out replies as one unframed stream, so the fields here must stand in the
// order they are read, and each length must fit the data behind it. A wrong length shifts
// everything that follows.
void meterSeeds()
{
    const QByteArray names = counting(int(NamesTableSize));
    const TestArchive archive{.moisture = 3, .calibration = 1};
    // The 4 is the archive's three moisture records plus its one calibration record; change both
    // together.
    const QByteArray stream = le16(4) + le16(0) + le32(RecordSize) + archive.bytes();
    // The 9 is the length of "HYGO-2 v1", and the next length, 4, covers the two literal bytes and
    // the le16(4) after them.
    seed("meter_replies", "archive",
         request(DeviceRequest::DataRd) + le32(9) + "HYGO-2 v1" + le32(4) + QByteArray("\x01\x16", 2) +
             le16(4) + le32(NamesTableSize) + names + stream);
    // The explicit size is needed because the literal holds zero bytes; without it QByteArray
    // would stop at the first one and drop the last two bytes.
    seed("meter_replies", "archive-empty",
         request(DeviceRequest::DataRd) + le32(0) + le32(4) + QByteArray("\x01\x16\x00\x00", 4));
    // The two numbers multiply to the size of the data: 16 times 3 is 48 bytes.
    seed("meter_replies", "eeprom", request(DeviceRequest::EEPROMRd) + le16(16) + le16(3) + counting(48));
    seed("meter_replies", "screen-mono",
         request(DeviceRequest::ScreenRd) + le32(MonoScreenSize) + counting(1024));
    seed("meter_replies", "names-read",
         request(DeviceRequest::MaterialsNamesRd) + le32(NamesTableSize) + names);
    // Data sent to the meter uses up no input, so a write seed holds only the answers to its
    // chunks.
    seed("meter_replies", "names-write", request(DeviceRequest::MaterialsNamesWr) + acks(NameChunkCount));
    seed("meter_replies", "coefs-read",
         request(DeviceRequest::MaterialsCoefRd) + le32(CoefsTableSize) +
             QByteArray(defaultCoefTable(0).bytes.data(), CoefsTableSize));
    seed("meter_replies", "coefs-write", request(DeviceRequest::MaterialsCoefWr) + acks(CoefChunkCount));
}

} // namespace

// Returns 2 for a wrong call, while a seed that cannot be made exits with 1. startFuzzing must run
// before the builders, which keep their intermediate files in the fuzz folder.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
        return 2;
    }
    startFuzzing();
    g_root = QString::fromLocal8Bit(argv[1]);
    projectSeeds();
    textSeeds();
    meterSeeds();
    return 0;
}

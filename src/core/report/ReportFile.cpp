/*
 * Keeps a prepared report in a binary file and reads it back. saveReportFile and parse mirror each
 * other field by field, in little-endian order with 64-bit doubles, so a change to the format has
 * to be made in both, and in CellBytes when it touches a cell. loadReportFile takes the whole file
 * into memory and hands it to parse, whose Reader knows how many bytes are left; each count is
 * held against them before space is reserved. reportFileErrorText words the outcome for the user.
 */
#include "core/report/ReportFile.h"
#include "core/text/WholeFile.h"

#include "core/lang/TextPair.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr char Magic[8] = {'H', 'Y', 'G', 'O', 'R', 'E', 'P', '\0'};
// Written as two bytes after the magic. A file with a higher number is refused as newer; an equal
// or lower one is read as this layout.
constexpr quint16 Version = 1;
// Larger files are not reports of ours; the limit keeps a hostile size from becoming an allocation.
constexpr qint64 MaxFileSize = qint64(1) << 30;
// A page side of at most 5000 report units (1.32 m) takes A0 either way round, and keeps the image of
// one page, which the exports draw, within 100 MB.
constexpr double MaxPageSide = 5000;
// The 57 bytes a cell takes before its lines, and so the least it can take: with 570 bytes left, a
// count above 10 cells cannot be true.
constexpr qint64 CellBytes = 6 * 8 + 1 + 4 + 4; // rectangle, line height, size, flags, alignment, lines
constexpr quint8 FlagBold = 1;
constexpr quint8 FlagFrame = 2;

// The length counts UTF-8 bytes, not characters: two Cyrillic letters give 4. No terminator
// follows, so Reader::text depends on this number.
void writeText(QDataStream &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

// Reads from a whole file held in memory, checking every count against the bytes left.
class Reader
{
public:
    // The reader keeps a reference to the bytes, so they must outlive it. Byte order and precision
    // must match those set in saveReportFile.
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_in(bytes)
    {
        m_in.setByteOrder(QDataStream::LittleEndian);
        m_in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    qint64 left() const { return m_bytes.size() - m_in.device()->pos(); }
    bool ok() const { return m_in.status() == QDataStream::Ok; }
    // A read past the end gives zero and sets a stream status that later reads do not clear, so
    // parse can read a run of fields and ask ok() once before it uses them.
    template<typename T> T get()
    {
        T value{};
        m_in >> value;
        return value;
    }
    std::optional<QString> text()
    {
        const quint32 size = get<quint32>();
        // Checked before the buffer is made, so a false length costs no memory. As the file is at
        // most 1 GiB, a length that passes also fits the int below.
        if (!ok() || size > left())
            return std::nullopt;
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        m_in.readRawData(bytes.data(), int(size));
        return QString::fromUtf8(bytes);
    }
    QDataStream &stream() { return m_in; }

private:
    const QByteArray &m_bytes;
    QDataStream m_in;
};

// `error` is set ahead of each stage, so that a plain early return carries the right reason:
// NotAReport until the magic matches, Damaged once the version is accepted, None only at the end.
std::optional<PreparedReport> parse(const QByteArray &bytes, ReportFileError &error)
{
    error = ReportFileError::NotAReport;
    if (bytes.size() < qsizetype(sizeof Magic) + 2 || !bytes.startsWith(QByteArray(Magic, sizeof Magic)))
        return std::nullopt;
    Reader in(bytes);
    in.stream().skipRawData(sizeof Magic);
    if (in.get<quint16>() > Version) {
        error = ReportFileError::NewerVersion;
        return std::nullopt;
    }
    error = ReportFileError::Damaged;
    PreparedReport report;
    const double width = in.get<double>();
    const double height = in.get<double>();
    report.pageSize = QSizeF(width, height);
    const quint32 pages = in.get<quint32>();
    // The sides are tested as a negated "in range" because each comparison with NaN is false, so
    // NaN is refused too. A page takes at least the 4 bytes of its cell count: 40 bytes left allow
    // no more than 10 pages.
    if (!in.ok() || !(width > 0 && width <= MaxPageSide && height > 0 && height <= MaxPageSide) ||
        pages == 0 || pages > quint64(in.left()) / 4)
        return std::nullopt;
    report.pages.reserve(pages);
    for (quint32 p = 0; p < pages; ++p) {
        const quint32 cells = in.get<quint32>();
        if (!in.ok() || cells > quint64(in.left()) / CellBytes)
            return std::nullopt;
        PreparedPage page;
        page.cells.reserve(cells);
        for (quint32 c = 0; c < cells; ++c) {
            PreparedCell cell;
            const double x = in.get<double>(), y = in.get<double>(), w = in.get<double>(),
                         h = in.get<double>();
            cell.rect = QRectF(x, y, w, h);
            cell.lineHeight = in.get<double>();
            cell.fontSize = in.get<double>();
            const quint8 flags = in.get<quint8>();
            cell.bold = flags & FlagBold;
            cell.frame = flags & FlagFrame;
            cell.align = int(in.get<quint32>());
            const quint32 lines = in.get<quint32>();
            // Covers all the reads of this cell at once. Each line needs at least its 4-byte
            // length, which bounds the count.
            if (!in.ok() || !(cell.fontSize > 0 && cell.fontSize < 1000) || lines > quint64(in.left()) / 4)
                return std::nullopt;
            for (quint32 l = 0; l < lines; ++l) {
                std::optional<QString> line = in.text();
                if (!line)
                    return std::nullopt;
                cell.lines.append(*line);
            }
            page.cells.append(std::move(cell));
        }
        report.pages.append(std::move(page));
    }
    // Bytes left over after the last page make the file damaged, just as missing ones do.
    if (!in.ok() || in.left() != 0)
        return std::nullopt;
    error = ReportFileError::None;
    return report;
}

} // namespace

ReportFileError saveReportFile(const PreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ReportFileError::CannotWrite;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData(Magic, sizeof Magic);
    out << Version << report.pageSize.width() << report.pageSize.height() << quint32(report.pages.size());
    for (const PreparedPage &page : report.pages) {
        out << quint32(page.cells.size());
        for (const PreparedCell &cell : page.cells) {
            out << cell.rect.x() << cell.rect.y() << cell.rect.width() << cell.rect.height()
                << cell.lineHeight << cell.fontSize
                << quint8((cell.bold ? FlagBold : 0) | (cell.frame ? FlagFrame : 0)) << quint32(cell.align)
                << quint32(cell.lines.size());
            for (const QString &line : cell.lines)
                writeText(out, line);
        }
    }
    // A failed write stays in the stream's status, so one check here covers them all, and a
    // failure skips the commit.
    if (out.status() != QDataStream::Ok || !commitWholeFile(file))
        return ReportFileError::CannotWrite;
    return ReportFileError::None;
}

std::optional<PreparedReport> loadReportFile(const QString &path, ReportFileError *error)
{
    // Stands when the file does not open; otherwise the size check or parse replaces it. The
    // result is None exactly when a report is returned.
    ReportFileError result = ReportFileError::CannotOpen;
    std::optional<PreparedReport> report;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > MaxFileSize)
            result = ReportFileError::NotAReport;
        else
            report = parse(file.readAll(), result);
    }
    if (error)
        *error = result;
    return report;
}

QString reportFileErrorText(ReportFileError error, const QString &path, quint8 lang)
{
    // Each text, in both languages, holds one %1 that takes the path.
    static const TextPair CannotOpen{"Не могу открыть файл \"%1\"", "Can't open file \"%1\""};
    static const TextPair NotAReport{"Файл \"%1\" не является сохраненным отчетом",
                                     "File \"%1\" is not a saved report"};
    static const TextPair NewerVersion{"Отчет \"%1\" сохранен более новой версией программы",
                                       "Report \"%1\" was saved by a newer version of the program"};
    static const TextPair Damaged{"Файл отчета \"%1\" поврежден", "Report file \"%1\" is damaged"};
    static const TextPair CannotWrite{"Программе не удалось сохранить файл \"%1\"", "Can't save file \"%1\""};
    const QString name = QDir::toNativeSeparators(path);
    switch (error) {
    case ReportFileError::None: return {};
    case ReportFileError::CannotOpen: return CannotOpen[lang].arg(name);
    case ReportFileError::NotAReport: return NotAReport[lang].arg(name);
    case ReportFileError::NewerVersion: return NewerVersion[lang].arg(name);
    case ReportFileError::Damaged: return Damaged[lang].arg(name);
    case ReportFileError::CannotWrite: return CannotWrite[lang].arg(name);
    }
    return {};
}

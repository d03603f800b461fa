#include "core/materials/NamesFile.h"

#include "core/materials/MaterialTables.h"
#include "core/materials/MeterModel.h"
#include "core/text/Cp1251.h"

#include <QFile>

#include <optional>

namespace {

// The line reader's buffer: a longer line comes in pieces, and each piece counts as a line.
constexpr qint64 LinePieceSize = 126;

constexpr char LineEnd[] = "\r\n";

class LineReader
{
public:
    explicit LineReader(QIODevice &file)
        : m_file(file)
    {}

    // The next piece, or nothing at the end of the file.
    std::optional<QByteArray> next()
    {
        const QByteArray piece = m_file.readLine(LinePieceSize + 1);
        if (piece.isEmpty())
            return std::nullopt;
        ++m_count;
        return piece;
    }
    int count() const { return m_count; }

private:
    QIODevice &m_file;
    int m_count = 0;
};

// "NN: Russian, English" and its line end; nothing when the line is not row `row`'s.
std::optional<NameCells> parseEntryLine(const QByteArray &line, int row)
{
    if (!line.startsWith(QByteArray::number(row).rightJustified(2, '0')))
        return std::nullopt;
    const QString text = cp1251::decode(line);
    if (text.size() < 6)
        return std::nullopt;
    const QString names = text.mid(4, text.size() - 6);
    const qsizetype comma = names.indexOf(QLatin1String(", "));
    if (comma < 0)
        return std::nullopt;
    return NameCells{names.left(comma), names.mid(comma + 2)};
}

} // namespace

QByteArray namesFileHeader()
{
    return cp1251::encode(u"Файл имен материалов HYGO-2. Materials names file HYGO-2.\r\n\r\n");
}

QByteArray namesFileBytes(const NamesGridTexts &texts)
{
    QByteArray bytes = namesFileHeader();
    for (int e = 0; e < NamesEntryCount; ++e) {
        const NameCells &cells = texts[size_t(e)];
        const int row = e % NewMaterialsPerGroup + 1;
        bytes += QByteArray::number(row).rightJustified(2, '0') + ": " + cp1251::encode(cells.russian) +
                 ", " + cp1251::encode(cells.english) + LineEnd;
        if (row == NewMaterialsPerGroup)
            bytes += LineEnd;
    }
    return bytes;
}

NamesFileRead readNamesFile(QIODevice &file)
{
    NamesFileRead result;
    LineReader reader(file);
    // The header and the empty line go by: the first entry line begins with "0" or has "1" second.
    std::optional<QByteArray> line = reader.next();
    QByteArray current = line.value_or(QByteArray());
    while (line && !current.startsWith('0') && !(current.size() > 1 && current[1] == '1')) {
        line = reader.next();
        if (line)
            current = *line;
    }
    const auto refuse = [&](NamesFileRead::Status status) {
        result.status = status;
        result.lineNumber = reader.count();
        result.line = current;
        return result;
    };
    for (int e = 0; e < NamesEntryCount; ++e) {
        const int row = e % NewMaterialsPerGroup + 1;
        if (e == NewMaterialsPerGroup) {
            // Past the separator line after the first group, which is not examined.
            line = reader.next();
            if (!line)
                return refuse(NamesFileRead::EndedEarly);
            current = *line;
        }
        const std::optional<NameCells> cells = parseEntryLine(current, row);
        if (!cells)
            return refuse(NamesFileRead::InvalidLine);
        if (cells->russian.size() > NameLength || cells->english.size() > NameLength)
            return refuse(NamesFileRead::NameTooLong);
        result.texts[size_t(e)] = *cells;
        if (e == NamesEntryCount - 1)
            break;
        line = reader.next();
        if (!line)
            return refuse(NamesFileRead::EndedEarly);
        current = *line;
    }
    result.status = NamesFileRead::Read;
    return result;
}

NamesFileRead readNamesFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readNamesFile(file);
}

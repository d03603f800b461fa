#include "core/analysis/CsvExport.h"
#include "core/lang/TextPair.h"
#include "core/tables/GridModel.h"
#include "core/text/WholeFile.h"

#include <QSaveFile>

namespace {

const TextPair CommentHeadingText{"Комментарий", "Comment"};

bool looksLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c == u'=' || c == u'+' || c == u'@' || c == u'\t' || c == u'\r')
        return true;
    // "-0.5" is a value of the table; "-cell" or "-=..." is not.
    return c == u'-' && (text.size() == 1 || !text[1].isDigit());
}

// Appends the field without a copy of its text when it needs neither apostrophe nor quotes, as
// nearly every cell of a table does.
void appendField(QString &out, QStringView text, QChar separator)
{
    const bool formula = looksLikeFormula(text);
    bool quote = false;
    for (const QChar c : text) {
        if (c == separator || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (quote)
        out += u'"';
    if (formula)
        out += u'\'';
    if (!quote) {
        out += text;
        return;
    }
    for (const QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

} // namespace

QChar csvSeparatorForLocale(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? u';' : u',';
}

QString csvField(const QString &text, QChar separator)
{
    QString field;
    appendField(field, text, separator);
    return field;
}

QByteArray csvText(const GridModel &grid, int first, int last, const QStringList &comments,
                   const QString &commentHeading, QChar separator)
{
    const int columns = grid.columnCount();
    QString text;
    const auto endLine = [&] { text += QStringLiteral("\r\n"); };
    for (int c = 0; c < columns; ++c)
        text += csvField(grid.heading(c), separator) + separator;
    appendField(text, commentHeading, separator);
    endLine();
    const int lastRow = std::min(last, grid.recordRows());
    text.reserve(text.size() + qsizetype(std::max(lastRow - first + 1, 0)) * 80);
    for (int r = std::max(first, 1); r <= lastRow; ++r) {
        const GridRow &row = grid.row(r);
        for (int c = 0; c < columns; ++c) {
            appendField(text, row.cell(c), separator);
            text += separator;
        }
        if (r - 1 < comments.size())
            appendField(text, comments[r - 1], separator);
        endLine();
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString commentHeading(quint8 lang)
{
    return CommentHeadingText[lang];
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWholeFile(file)) {
        error = file.errorString();
        return false;
    }
    return true;
}

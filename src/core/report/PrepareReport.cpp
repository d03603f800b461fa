#include "core/report/PrepareReport.h"

#include "core/report/ReportTypeface.h"
#include "core/report/TextBreak.h"

namespace {

constexpr QStringView PageName = u"Page#";
constexpr QStringView TotalPagesName = u"TotalPages#";

class Preparer
{
public:
    Preparer(const ReportDefinition &d, const ReportValue &value)
        : m_def(d)
        , m_value(value)
    {
        m_report.pageSize = d.paperMm * ReportUnitsPerMm;
        m_left = d.marginsMm.left() * ReportUnitsPerMm;
        m_top = d.marginsMm.top() * ReportUnitsPerMm;
        m_footerTop = m_report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm;
        if (d.pageFooter)
            m_footerTop -= d.pageFooter->height;
    }

    PreparedReport run()
    {
        startPage();
        if (m_def.data) {
            for (int record = 0; record < m_def.recordCount; ++record) {
                QList<PreparedCell> row = layBand(*m_def.data, record);
                const double height = bandHeight(*m_def.data, row);
                // A fresh page takes the row whatever its height, so that no row moves forever.
                const bool fresh = m_rowsOnPage == 0 && (m_report.pages.size() > 1 || !m_def.title);
                if (m_y + height > m_footerTop && !fresh) {
                    endPage();
                    startPage();
                }
                place(row, height);
                ++m_rowsOnPage;
            }
        }
        endPage();
        resolvePageNumbers();
        return std::move(m_report);
    }

private:
    void startPage()
    {
        m_report.pages.append(PreparedPage());
        m_y = m_top;
        m_rowsOnPage = 0;
        if (m_report.pages.size() == 1 && m_def.title)
            placeBand(*m_def.title);
        if (m_def.pageHeader)
            placeBand(*m_def.pageHeader);
    }

    void endPage()
    {
        if (!m_def.pageFooter)
            return;
        const qsizetype first = m_report.pages.back().cells.size();
        m_y = m_footerTop;
        placeBand(*m_def.pageFooter);
        for (qsizetype i = first; i < m_report.pages.back().cells.size(); ++i)
            m_deferred.push_back({m_report.pages.size() - 1, i});
    }

    void placeBand(const ReportBand &band)
    {
        QList<PreparedCell> cells = layBand(band, 0);
        place(cells, bandHeight(band, cells));
    }

    // Places a laid-out band at the current height, cutting it at the footer.
    void place(QList<PreparedCell> &cells, double height)
    {
        const double room = std::max(m_footerTop - m_y, 0.0);
        const bool isFooter = m_y >= m_footerTop;
        PreparedPage &page = m_report.pages.back();
        for (PreparedCell &cell : cells) {
            cell.rect.translate(m_left, m_y);
            if (!isFooter && cell.rect.bottom() > m_footerTop)
                cell.rect.setBottom(std::max(m_footerTop, cell.rect.top()));
            page.cells.append(std::move(cell));
        }
        m_y += isFooter ? height : std::min(height, room);
    }

    double bandHeight(const ReportBand &band, const QList<PreparedCell> &cells) const
    {
        double height = band.height;
        if (band.stretch)
            for (const PreparedCell &cell : cells)
                height = std::max(height, cell.rect.bottom());
        return height;
    }

    QList<PreparedCell> layBand(const ReportBand &band, int record)
    {
        QList<PreparedCell> cells;
        cells.reserve(band.cells.size());
        double tallest = 0;
        for (const ReportTextCell &source : band.cells) {
            const ReportMetrics &font = m_typeface.metrics(source.fontSize, source.bold);
            PreparedCell cell;
            cell.fontSize = source.fontSize;
            cell.bold = source.bold;
            cell.frame = source.frame;
            cell.align = int(source.align);
            cell.lineHeight = font.lineSpacing();
            const QString text =
                resolveNames(source.text, [&](const QString &name) -> std::optional<QString> {
                    if (name == PageName || name == TotalPagesName)
                        return QLatin1Char('[') + name + QLatin1Char(']');
                    return m_value ? m_value(name, record) : std::nullopt;
                });
            cell.lines = breakText(text, font, source.width - 2 * CellGapX, source.wordWrap);
            double height = source.height;
            if (source.grow != CellGrow::None)
                height = std::max(height, cell.lines.size() * cell.lineHeight + 2 * CellGapY);
            cell.rect = QRectF(source.left, source.top, source.width, height);
            if (source.grow == CellGrow::ToTallest)
                tallest = std::max(tallest, height);
            cells.append(std::move(cell));
        }
        for (qsizetype i = 0; i < cells.size(); ++i)
            if (band.cells[i].grow == CellGrow::ToTallest)
                cells[i].rect.setHeight(tallest);
        return cells;
    }

    void resolvePageNumbers()
    {
        const QString total = QString::number(m_report.pages.size());
        for (const auto &[page, index] : m_deferred) {
            PreparedCell &cell = m_report.pages[page].cells[index];
            const QString number = QString::number(page + 1);
            for (QString &line : cell.lines)
                line = resolveNames(line, [&](const QString &name) -> std::optional<QString> {
                    if (name == PageName)
                        return number;
                    if (name == TotalPagesName)
                        return total;
                    return QLatin1Char('[') + name + QLatin1Char(']');
                });
        }
    }

    const ReportDefinition &m_def;
    const ReportValue &m_value;
    ReportTypeface m_typeface;
    PreparedReport m_report;
    double m_left = 0;
    double m_top = 0;
    double m_footerTop = 0;
    double m_y = 0;
    int m_rowsOnPage = 0;
    std::vector<std::pair<qsizetype, qsizetype>> m_deferred;
};

} // namespace

QString resolveNames(const QString &text, const std::function<std::optional<QString>(const QString &)> &value)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString result;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            result += QStringView(text).mid(at);
            break;
        }
        result += QStringView(text).mid(at, open - at);
        result += value(text.mid(open + 1, close - open - 1)).value_or(QString());
        at = close + 1;
    }
    return result;
}

PreparedReport prepareReport(const ReportDefinition &definition, const ReportValue &value)
{
    return Preparer(definition, value).run();
}

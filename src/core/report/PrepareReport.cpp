#include "core/report/PrepareReport.h"

#include "core/report/ReportTypeface.h"
#include "core/report/TextBreak.h"

#include <cmath>

namespace {

constexpr QStringView PageName = u"Page#";
constexpr QStringView TotalPagesName = u"TotalPages#";
// A word too wide for its cell first gets a smaller face for the cell, down to 70%, and only then
// breaks.
constexpr double FaceScales[] = {1.0, 0.9, 0.8, 0.7};

// A band laid out from its own top: its cells and how much height it takes.
struct LaidBand
{
    QList<PreparedCell> cells;
    double height = 0;
};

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
        const double header = d.pageHeader ? layBand(*d.pageHeader, 0).height : 0;
        m_bodyRoom = m_footerTop - m_top - header;
    }

    PreparedReport run()
    {
        startPage(!m_def.title);
        if (m_def.title) {
            flow(layBand(*m_def.title, 0), Flow::Title);
            placeHeader();
        }
        if (m_def.data)
            for (int record = 0; record < m_def.recordCount; ++record)
                flow(layBand(*m_def.data, record), Flow::Row);
        endPage();
        resolvePageNumbers();
        return std::move(m_report);
    }

private:
    // A title goes on before the table's heading; a row goes on below it.
    enum class Flow { Title, Row };

    void startPage(bool withHeader)
    {
        m_report.pages.append(PreparedPage());
        m_y = m_top;
        if (withHeader)
            placeHeader();
        m_pageEmpty = true;
    }

    void endPage()
    {
        if (!m_def.pageFooter)
            return;
        const qsizetype first = m_report.pages.back().cells.size();
        m_y = m_footerTop;
        LaidBand footer = layBand(*m_def.pageFooter, 0);
        place(footer);
        for (qsizetype i = first; i < m_report.pages.back().cells.size(); ++i)
            m_deferred.push_back({m_report.pages.size() - 1, i});
    }

    // The heading repeats on every page; one taller than the page is cut at the footer.
    void placeHeader()
    {
        if (!m_def.pageHeader)
            return;
        LaidBand header = layBand(*m_def.pageHeader, 0);
        for (PreparedCell &cell : header.cells)
            if (m_y + cell.rect.bottom() > m_footerTop)
                cell.rect.setBottom(std::max(m_footerTop - m_y, cell.rect.top()));
        header.height = std::min(header.height, std::max(m_footerTop - m_y, 0.0));
        place(header);
    }

    // Places a band on this page and as many following pages as it needs.
    void flow(LaidBand band, Flow kind)
    {
        for (;;) {
            const double room = m_footerTop - m_y;
            if (band.height <= room || !hasLines(band)) {
                place(band);
                m_pageEmpty = false;
                return;
            }
            // A row that fits on a page of its own starts the next page rather than being split.
            if (kind == Flow::Row && !m_pageEmpty && band.height <= m_bodyRoom) {
                nextPage(kind);
                continue;
            }
            std::optional<LaidBand> rest = split(band, room, m_pageEmpty);
            if (rest) {
                place(band);
                band = std::move(*rest);
            }
            nextPage(kind);
        }
    }

    void nextPage(Flow kind)
    {
        endPage();
        startPage(kind == Flow::Row);
    }

    static bool hasLines(const LaidBand &band)
    {
        for (const PreparedCell &cell : band.cells)
            if (!cell.lines.isEmpty())
                return true;
        return false;
    }

    // Cuts `band` to the lines that fit in `room` and returns the rest, or nothing when not one line
    // fits; with `force` every cell keeps at least one line, so that a page always takes something.
    static std::optional<LaidBand> split(LaidBand &band, double room, bool force)
    {
        QList<qsizetype> keep;
        bool any = false;
        for (const PreparedCell &cell : band.cells) {
            const double fit = cell.lineHeight > 0
                                   ? std::floor((room - cell.rect.top() - 2 * CellGapY) / cell.lineHeight)
                                   : double(cell.lines.size());
            keep.append(qsizetype(std::clamp(fit, 0.0, double(cell.lines.size()))));
            any = any || keep.back() > 0;
        }
        if (!any && !force)
            return std::nullopt;
        LaidBand rest;
        for (qsizetype i = 0; i < band.cells.size(); ++i) {
            PreparedCell &head = band.cells[i];
            const qsizetype kept = any ? keep[i] : std::min<qsizetype>(1, head.lines.size());
            // The rest is what is left of the lines once the kept ones are taken from the front, not a
            // copy: a text of many pages would otherwise be copied once for every page.
            QStringList lines = std::move(head.lines);
            head.lines = lines.first(kept);
            lines.remove(0, kept);
            PreparedCell tail = head;
            tail.lines = std::move(lines);
            head.rect.setBottom(std::max(room, head.rect.top() + kept * head.lineHeight + 2 * CellGapY));
            tail.rect.setHeight(tail.lines.size() * tail.lineHeight + 2 * CellGapY);
            rest.height = std::max(rest.height, tail.rect.bottom());
            rest.cells.append(std::move(tail));
        }
        // The parts of a row keep one height, so that their frames line up.
        for (PreparedCell &cell : rest.cells)
            cell.rect.setBottom(rest.height);
        band.height = room;
        return rest;
    }

    void place(LaidBand &band)
    {
        PreparedPage &page = m_report.pages.back();
        for (PreparedCell &cell : band.cells) {
            cell.rect.translate(m_left, m_y);
            page.cells.append(std::move(cell));
        }
        m_y += band.height;
    }

    // The cell's text and the face it prints in: the largest of the face scales at which every word
    // fits the cell.
    const ReportMetrics &fitFace(const ReportTextCell &source, const QString &text, double width)
    {
        const ReportMetrics *face = &m_typeface.metrics(source.fontSize, source.bold);
        if (!source.wordWrap || face->width(text) <= width - 1)
            return *face;
        for (const double scale : FaceScales) {
            face = &m_typeface.metrics(source.fontSize * scale, source.bold);
            if (widestWord(text, *face) <= width)
                break;
        }
        return *face;
    }

    QString cellText(const ReportTextCell &source, int record) const
    {
        if (!source.hasFields)
            return source.text;
        return resolveNames(source.text, [&](const QString &name) -> std::optional<QString> {
            if (name == PageName || name == TotalPagesName)
                return QLatin1Char('[') + name + QLatin1Char(']');
            return m_value ? m_value(name, record) : std::nullopt;
        });
    }

    LaidBand layBand(const ReportBand &band, int record)
    {
        LaidBand laid;
        laid.cells.reserve(band.cells.size());
        double tallest = 0;
        for (const ReportTextCell &source : band.cells) {
            const QString text = cellText(source, record);
            const double width = source.width - 2 * CellGapX;
            const ReportMetrics &face = fitFace(source, text, width);
            PreparedCell cell;
            cell.fontSize = face.font().pointSizeF();
            cell.bold = source.bold;
            cell.frame = source.frame;
            cell.align = int(source.align);
            cell.lineHeight = face.lineSpacing();
            cell.lines = breakText(text, face, width, source.wordWrap);
            double height = source.height;
            if (source.grow != CellGrow::None)
                height = std::max(height, cell.lines.size() * cell.lineHeight + 2 * CellGapY);
            cell.rect = QRectF(source.left, source.top, source.width, height);
            if (source.grow == CellGrow::ToTallest)
                tallest = std::max(tallest, height);
            laid.cells.append(std::move(cell));
        }
        laid.height = band.height;
        for (qsizetype i = 0; i < laid.cells.size(); ++i) {
            if (band.cells[i].grow == CellGrow::ToTallest)
                laid.cells[i].rect.setHeight(tallest);
            if (band.stretch)
                laid.height = std::max(laid.height, laid.cells[i].rect.bottom());
        }
        return laid;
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
    double m_bodyRoom = 0; // below the heading on a page of its own
    double m_y = 0;
    bool m_pageEmpty = true;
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

#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <QList>

#include <functional>
#include <optional>

// A banded report as the program builds it: one page layout and four bands. Lengths are report
// units of 1/96 inch unless a name says millimetres.

inline constexpr double ReportUnitsPerMm = 96.0 / 25.4;

// How a text cell's height follows its text.
enum class CellGrow {
    None,      // keeps its height
    ToText,    // grows to the height of its own text
    ToTallest, // grows with its text, and every such cell of the band takes the tallest height
};

struct ReportTextCell
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    // The text names fields in brackets ("[3]", "[Page#]") that the report fills in when it is
    // prepared. Other texts, the user's among them, print as they are, brackets and all.
    bool hasFields = false;
    double fontSize = 10; // points
    bool bold = false;
    bool frame = false; // all four sides
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    // Wraps between words; a word wider than the cell first gets a smaller face for the cell.
    bool wordWrap = false;
    CellGrow grow = CellGrow::None;
};

struct ReportBand
{
    double height = 0;
    bool stretch = false; // grows to its tallest cell
    QList<ReportTextCell> cells;
};

struct ReportDefinition
{
    QSizeF paperMm{210, 297}; // A4 portrait
    QMarginsF marginsMm{20, 10, 5, 10};
    std::optional<ReportBand> title;      // once, at the top of the first page
    std::optional<ReportBand> pageHeader; // top of every page, below the title on the first
    std::optional<ReportBand> data;       // once per record
    std::optional<ReportBand> pageFooter; // bottom of every page
    int recordCount = 0;

    double printableWidth() const
    {
        return (paperMm.width() - marginsMm.left() - marginsMm.right()) * ReportUnitsPerMm;
    }
};

// The value of a bracketed name for the data band's record (from 0), or nothing when the name is
// not the program's: the text then shows nothing in its place.
using ReportValue = std::function<std::optional<QString>(const QString &name, int record)>;

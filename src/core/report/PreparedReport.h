#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// A report laid out into pages: every cell at its place on its page, its text already broken into
// the lines it prints. Painting, export and the saved report file all work from this.

struct PreparedCell
{
    QRectF rect; // report units from the page's top left corner
    QStringList lines;
    double lineHeight = 0;
    double fontSize = 10;
    bool bold = false;
    bool frame = false;
    int align = 0; // Qt::Alignment

    // The cell's text as one line: the printed lines joined by blanks.
    QString text() const { return lines.join(QLatin1Char(' ')); }

    friend bool operator==(const PreparedCell &, const PreparedCell &) = default;
};

struct PreparedPage
{
    QList<PreparedCell> cells;

    friend bool operator==(const PreparedPage &, const PreparedPage &) = default;
};

struct PreparedReport
{
    QSizeF pageSize; // report units
    QList<PreparedPage> pages;

    friend bool operator==(const PreparedReport &, const PreparedReport &) = default;
};

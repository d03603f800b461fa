/*
 * Lets the user page through, zoom, search, print, open and save a prepared report. The state is
 * m_report, m_page, m_zoom, m_matches and m_match; the navigation, zoom and search methods change
 * it and then call showPage(), which brings the page view and the controls in line. m_match is an
 * index into m_matches, or -1 when there are none, and m_matches refers to pages and cells of the
 * current m_report, so the two have to be replaced together. Printing draws the same pages through
 * a QPrinter, and the save and export buttons share exportAs().
 */
#include "ui/report/ReportPreview.h"

#include "core/lang/TextPair.h"
#include "core/report/ReportExport.h"
#include "core/report/ReportPainter.h"
#include "core/report/ReportTypeface.h"
#include "core/shell/Prompts.h"
#include "ui/common/SecondaryWindow.h"
#include "ui/report/ReportPageView.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const TextPair Caption{"Предварительный просмотр", "Preview"};
const TextPair PrintText{"Печать", "Print"};
const TextPair OpenText{"Открыть", "Open"};
const TextPair SaveText{"Сохранить", "Save"};
const TextPair ExportText{"Экспорт", "Export"};
const TextPair QuickExportText{"Быстрый экспорт в PDF", "Quick export to PDF"};
const TextPair ZoomInText{"Увеличить", "Zoom in"};
const TextPair ZoomOutText{"Уменьшить", "Zoom out"};
const TextPair FirstText{"Первая страница", "First page"};
const TextPair PriorText{"Предыдущая страница", "Previous page"};
const TextPair NextText{"Следующая страница", "Next page"};
const TextPair LastText{"Последняя страница", "Last page"};
const TextPair FindText{"Найти:", "Find:"};
const TextPair FindNextText{"Найти далее", "Find next"};
const TextPair FindPriorText{"Найти назад", "Find previous"};
const TextPair NotFoundText{"Не найдено", "Not found"};
const TextPair FoundText{"%1 из %2", "%1 of %2"};
const TextPair SavedFilter{"Отчет HYGO (*.hygorep)|*.hygorep", "HYGO report (*.hygorep)|*.hygorep"};
const TextPair ExportFilter{"Документ PDF (*.pdf)|*.pdf|Рисунок BMP (*.bmp)|*.bmp|Рисунок JPEG (*.jpg)|*.jpg|"
                            "Рисунок GIF (*.gif)|*.gif|Текст (*.txt)|*.txt",
                            "PDF document (*.pdf)|*.pdf|BMP picture (*.bmp)|*.bmp|JPEG picture (*.jpg)|*.jpg|"
                            "GIF picture (*.gif)|*.gif|Plain text (*.txt)|*.txt"};
const TextPair PdfFilter{"Документ PDF (*.pdf)|*.pdf", "PDF document (*.pdf)|*.pdf"};
const TextPair UnknownFormat{"Неизвестный формат файла \"%1\"", "Unknown file format \"%1\""};

// Has to stay in ascending order: zoomIn() takes the first larger step, zoomOut() searches from
// the end for the first smaller one, and the first and last entries are the limits in setZoom().
constexpr double Zooms[] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0};

} // namespace

ReportPreview::ReportPreview(PreparedReport report, Prompts &prompts, quint8 lang, QWidget *parent)
    : QDialog(parent, secondaryWindowFlags(WindowSizing::Resizable))
    , m_report(std::move(report))
    , m_prompts(prompts)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(Caption[m_lang]);
    // The controls must exist before showPage(), which sets the state of nearly all of them.
    createControls();
    resize(900, 800);
    showPage();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::createControls()
{
    auto *bar = new QHBoxLayout;
    // `slot` is generic so that it takes either a member function or a lambda. Each call adds its
    // button at the end of the bar, so the order of the calls is the order on screen.
    auto button = [&](QToolButton *&b, const char *name, const TextPair &hint, QStyle::StandardPixmap icon,
                      auto slot) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint[m_lang]);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
    };
    button(m_printButton, "btnPrint", PrintText, QStyle::SP_FileDialogDetailedView,
           &ReportPreview::printReport);
    button(m_openButton, "btnOpen", OpenText, QStyle::SP_DialogOpenButton, &ReportPreview::openReport);
    button(m_saveButton, "btnSave", SaveText, QStyle::SP_DialogSaveButton, &ReportPreview::saveReport);
    button(m_exportButton, "btnExport", ExportText, QStyle::SP_DriveFDIcon, &ReportPreview::exportReport);
    button(m_quickExportButton, "btnQuickExport", QuickExportText, QStyle::SP_FileIcon,
           &ReportPreview::quickExport);
    m_exportButton->setText(ExportText[m_lang]);
    m_exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_quickExportButton->setText(QStringLiteral("PDF"));
    m_quickExportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addSpacing(12);
    button(m_zoomOutButton, "btnZoomOut", ZoomOutText, QStyle::SP_ArrowDown, &ReportPreview::zoomOut);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    // The factor itself is kept as item data: showPage() finds the entry by it, and the handler
    // below reads it back instead of parsing the caption.
    for (const double z : Zooms)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(int(z * 100)), z);
    // `activated` comes only from the user's choice, so the setCurrentIndex() in showPage() does
    // not lead back into setZoom().
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toDouble()); });
    bar->addWidget(m_zoomBox);
    button(m_zoomInButton, "btnZoomIn", ZoomInText, QStyle::SP_ArrowUp, &ReportPreview::zoomIn);
    bar->addSpacing(12);
    button(m_firstButton, "btnFirst", FirstText, QStyle::SP_MediaSkipBackward, [this] { goToPage(0); });
    button(m_priorButton, "btnPrior", PriorText, QStyle::SP_MediaSeekBackward,
           [this] { goToPage(m_page - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("sePage"));
    // The value is reported when typing is finished, not at each digit; otherwise typing 12 would
    // go to page 1 on the way.
    m_pageBox->setKeyboardTracking(false);
    // The box counts pages from 1, m_page from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { goToPage(value - 1); });
    bar->addWidget(m_pageBox);
    m_pagesLabel = new QLabel(this);
    bar->addWidget(m_pagesLabel);
    button(m_nextButton, "btnNext", NextText, QStyle::SP_MediaSeekForward, [this] { goToPage(m_page + 1); });
    button(m_lastButton, "btnLast", LastText, QStyle::SP_MediaSkipForward,
           [this] { goToPage(pageCount() - 1); });
    bar->addSpacing(12);
    bar->addWidget(new QLabel(FindText[m_lang], this));
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName(QStringLiteral("edFind"));
    m_findEdit->setClearButtonEnabled(true);
    // Enter steps to the next match when there are matches, and searches again when there are
    // none.
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
        if (!m_matches.isEmpty())
            findNext();
        else
            find(m_findEdit->text());
    });
    // textEdited, unlike textChanged, is not sent for setText(), so find() can fill the box
    // without starting a second search.
    connect(m_findEdit, &QLineEdit::textEdited, this, [this](const QString &text) { find(text); });
    bar->addWidget(m_findEdit, 1);
    button(m_findPriorButton, "btnFindPrior", FindPriorText, QStyle::SP_ArrowLeft,
           &ReportPreview::findPrevious);
    button(m_findNextButton, "btnFindNext", FindNextText, QStyle::SP_ArrowRight, &ReportPreview::findNext);
    m_findLabel = new QLabel(this);
    bar->addWidget(m_findLabel);

    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
}

// Puts the whole window in line with the state. Callers set m_page, m_zoom and the matches first;
// m_page has to be in range already, since goToPage() is where it is clamped.
void ReportPreview::showPage()
{
    QSet<int> marked;
    for (const ReportMatch &m : m_matches)
        if (m.page == m_page)
            marked.insert(m.cell);
    // False when the user has paged away from the current match: the matches on the page are still
    // marked, but none is shown as current and the view does not scroll to one.
    const bool matchHere = m_match >= 0 && m_matches[m_match].page == m_page;
    // Comes before cellArea(), which works with the page and zoom set here.
    m_view->setPage(&m_report, m_page, m_zoom, marked, matchHere ? m_matches[m_match].cell : -1);
    if (matchHere) {
        // The match the search stands on comes into view, with a little of what surrounds it.
        const QRect area = m_view->cellArea(m_matches[m_match].cell);
        // The margins count from the cell's centre, so half its size is added to the 40 pixels. A
        // cell of 100 x 20 gets margins of 90 and 50, which brings in the whole cell and 40 pixels
        // around it.
        m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 40,
                                area.height() / 2 + 40);
    }
    {
        // Both calls below can change the value, and valueChanged would call goToPage() and come
        // back into this method before it is done.
        const QSignalBlocker block(m_pageBox);
        // An empty report still gets the range 1 to 1.
        m_pageBox->setRange(1, std::max(pageCount(), 1));
        m_pageBox->setValue(m_page + 1);
    }
    m_pagesLabel->setText(QStringLiteral("/ %1").arg(pageCount()));
    m_firstButton->setEnabled(m_page > 0);
    m_priorButton->setEnabled(m_page > 0);
    m_nextButton->setEnabled(m_page < pageCount() - 1);
    m_lastButton->setEnabled(m_page < pageCount() - 1);
    // -1 when the zoom is not one of the steps, which leaves no entry selected.
    const int zoomIndex = m_zoomBox->findData(m_zoom);
    m_zoomBox->setCurrentIndex(zoomIndex);
    if (zoomIndex < 0)
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(int(m_zoom * 100)));
    m_zoomOutButton->setEnabled(m_zoom > Zooms[0]);
    m_zoomInButton->setEnabled(m_zoom < Zooms[std::size(Zooms) - 1]);
    m_findNextButton->setEnabled(m_matches.size() > 0);
    m_findPriorButton->setEnabled(m_matches.size() > 0);
    if (m_findEdit->text().isEmpty())
        m_findLabel->clear();
    else if (m_matches.isEmpty())
        m_findLabel->setText(NotFoundText[m_lang]);
    else
        m_findLabel->setText(FoundText[m_lang].arg(m_match + 1).arg(m_matches.size()));
}

void ReportPreview::goToPage(int page)
{
    // The inner max keeps the upper bound at 0 for an empty report, as std::clamp needs a low
    // bound no greater than the high one. The buttons can therefore pass m_page - 1 or m_page + 1
    // unchecked.
    const int target = std::clamp(page, 0, std::max(pageCount() - 1, 0));
    if (target == m_page)
        return;
    m_page = target;
    showPage();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, Zooms[0], Zooms[std::size(Zooms) - 1]);
    showPage();
}

// Goes to the next step above, also from a zoom between steps: both 1.0 and 1.2 lead to 1.5. The
// small tolerance keeps a rounding difference from counting as a step. At the largest step nothing
// happens.
void ReportPreview::zoomIn()
{
    for (const double z : Zooms)
        if (z > m_zoom + 1e-9) {
            setZoom(z);
            return;
        }
}

void ReportPreview::zoomOut()
{
    for (auto it = std::rbegin(Zooms); it != std::rend(Zooms); ++it)
        if (*it < m_zoom - 1e-9) {
            setZoom(*it);
            return;
        }
}

// Searches the whole report and goes to its first match, wherever the user was. Without a match
// the page stays as it is and the label says so.
void ReportPreview::find(const QString &text)
{
    // Text typed into the box is already there and is left alone, since setText() would move the
    // cursor to the end.
    if (m_findEdit->text() != text)
        m_findEdit->setText(text);
    m_matches = findInReport(m_report, text);
    m_match = m_matches.isEmpty() ? -1 : 0;
    if (m_match >= 0)
        m_page = m_matches.front().page;
    showPage();
}

void ReportPreview::findNext()
{
    if (m_matches.isEmpty())
        return;
    // Wraps round: after index 4 of 5 matches comes 0. It goes on from the last match visited, not
    // from the page on view.
    m_match = (m_match + 1) % int(m_matches.size());
    m_page = m_matches[m_match].page;
    showPage();
}

void ReportPreview::findPrevious()
{
    if (m_matches.isEmpty())
        return;
    // The size is added before the 1 is taken off so that the remainder is never negative: with 5
    // matches, index 0 gives 4 % 5 = 4 and index 2 gives 6 % 5 = 1.
    m_match = (m_match + int(m_matches.size()) - 1) % int(m_matches.size());
    m_page = m_matches[m_match].page;
    showPage();
}

void ReportPreview::printTo(QPrinter &printer) const
{
    QPainter painter(&printer);
    // The painter is inactive when the printer could not be started; nothing is drawn then.
    if (!painter.isActive())
        return;
    // The printer's own page numbers (from, to) count from 1; 0 means all.
    const int from = std::max(printer.fromPage(), 1);
    // The end is cut to the last page, and a start beyond it leaves the loop with nothing to do.
    // Both ends are included.
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount()) : pageCount();
    ReportTypeface typeface;
    for (int p = from; p <= to; ++p) {
        // Starting the painter has already begun the first sheet, so a new one is asked for only
        // from the second page on; otherwise the job would open with a blank sheet.
        if (p > from)
            printer.newPage();
        // The shift and scale below add to the current transform, so each page starts again from
        // the saved one.
        painter.save();
        // Pages are laid out on the paper's full sheet; the printer's origin is its printable area.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        // Moves the origin back to the sheet's corner: with a printable area that starts 100
        // device pixels in, the shift is -100. It comes before the scaling because it is in device
        // pixels.
        painter.translate(paper.left() - page.left(), paper.top() - page.top());
        scaleToReportUnits(painter);
        drawReportPage(painter, m_report.pages[p - 1], typeface);
        painter.restore();
    }
}

// The dialog writes the user's choices into the printer object itself, so printTo() reads the page
// range from there. Cancelling prints nothing.
void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

void ReportPreview::setUpPrinter(QPrinter &printer) const
{
    // The paper by its portrait size and an orientation, as print systems know paper: A4 turned
    // is A4 landscape to a printer, not a custom size.
    const QSizeF points = m_report.pageSize / 96.0 * 72.0;
    const bool landscape = points.width() > points.height();
    printer.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The origin is then the printable area's corner, the one printTo() shifts from.
    printer.setFullPage(false);
    // Offers the whole report as the range to begin with.
    printer.setFromTo(1, pageCount());
}

void ReportPreview::warn(const QString &text)
{
    Prompts::Message m;
    m.caption = windowTitle();
    m.text = text;
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

// Replaces the report on view by a saved one. Cancelling or a failed load leaves the present
// report, page and search untouched, because nothing is changed until the new one has loaded. The
// zoom is kept.
void ReportPreview::openReport()
{
    Prompts::FileChoice choice;
    choice.title = OpenText[m_lang];
    choice.filter = SavedFilter[m_lang];
    const std::optional<QString> path = m_prompts.openFile(choice);
    if (!path)
        return;
    ReportFileError error = ReportFileError::None;
    std::optional<PreparedReport> loaded = loadReportFile(*path, &error);
    if (!loaded) {
        warn(reportFileErrorText(error, *path, m_lang));
        return;
    }
    // The view's pointer to m_report stays valid as the object is replaced in place. The old page
    // number and matches need not exist in the new report, so they are reset before showPage()
    // uses them as indices.
    m_report = std::move(*loaded);
    m_page = 0;
    m_matches.clear();
    m_match = -1;
    m_findEdit->clear();
    showPage();
}

void ReportPreview::saveReport()
{
    exportAs(SaveText[m_lang], SavedFilter[m_lang], QString::fromLatin1(ReportFileSuffix),
             [](ReportFormat f) { return f == ReportFormat::Saved; });
}

void ReportPreview::exportReport()
{
    exportAs(ExportText[m_lang], ExportFilter[m_lang], QStringLiteral("pdf"),
             [](ReportFormat f) { return f != ReportFormat::Saved; });
}

void ReportPreview::quickExport()
{
    exportAs(QuickExportText[m_lang], PdfFilter[m_lang], QStringLiteral("pdf"),
             [](ReportFormat f) { return f == ReportFormat::Pdf; });
}

// Common path of saving and exporting: asks for a file, takes the format from its name and writes
// the report. `allowed` tells which formats the calling button accepts. Cancelling ends it
// silently; a refused format or a failed write gives a warning.
void ReportPreview::exportAs(const QString &title, const QString &filter, const QString &suffix,
                             const std::function<bool(ReportFormat)> &allowed)
{
    Prompts::FileChoice choice;
    choice.title = title;
    choice.filter = filter;
    choice.defaultSuffix = suffix;
    const std::optional<QString> path = m_prompts.saveFile(choice);
    if (!path)
        return;
    // The format follows the path alone, not the filter picked in the dialog, so a typed name can
    // ask for a format the button does not offer.
    const std::optional<ReportFormat> format = reportFormatOf(*path);
    // Each button writes only the formats its filter offers.
    if (!format || !allowed(*format)) {
        warn(UnknownFormat[m_lang].arg(QFileInfo(*path).fileName()));
        return;
    }
    QString failed;
    // The message names the file that the export reports in `failed`, not the path that was
    // chosen.
    if (const ReportFileError error = exportReportFile(m_report, *path, *format, &failed);
        error != ReportFileError::None)
        warn(reportFileErrorText(error, failed, m_lang));
}

// The pages, the status line and the layout rule of the main window: positions follow the window's
// client size, and the table columns keep their stored shares of the table's width.
#include "ui/main/MainWindow.h"

#include "core/settings/Settings.h"
#include "core/settings/WidthShares.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"
#include "ui/main/LinkIndicator.h"
#include "ui/main/MessageHistoryWindow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the tabbed pages and the status line and places them by hand whenever the client area
// changes size. The event filter drives most of this: a resize of the central widget leads to
// relayout(), a resize of a table's viewport to applyColumnWidths(), and a mouse release to
// storeColumnWidths(). Column widths live in the settings as shares, so they are turned into
// pixels on the way in and back into shares on the way out. Table heights set before a splitter is
// visible wait in m_pendingGridHeight until its first resize.
constexpr int StatusBarHeight = 23;
constexpr int CancelButtonWidth = 70;
constexpr int PageControlTop = 40;

// Makes a read-only table that selects whole rows. The view does not own its model; createPages()
// gives the models the window as their parent.
QTableView *makeGrid(QWidget *parent, QAbstractItemModel *model, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Fixed heights keep a table of 100,000 rows from measuring each row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A stretched last column would ignore the width that applyColumnWidths() gives it, and the
    // wrong share would then be stored.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    // A narrow column then still shows the start of its heading.
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Narrow shares on a narrow window must come out as computed, not at the style's minimum.
    grid->horizontalHeader()->setMinimumSectionSize(4);
    // The selection is one unbroken block of rows.
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the table emit customContextMenuRequested, which createPages() answers with the table
    // menu.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setWordWrap(false);
    // The stored height may be smaller than a scroll area's own minimum.
    grid->setMinimumHeight(20);
    return grid;
}

// Puts the table above the memo and fills the page with both. The order matters: setGridHeight(),
// gridHeight() and updateSplitterHint() take index 0 for the table and 1 for the memo.
QSplitter *makeSplitter(QWidget *page, QTableView *grid, QPlainTextEdit *memo, const char *name)
{
    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setHandleWidth(8);
    splitter->setOpaqueResize(true);
    // Dragging the handle cannot make the table or the memo vanish.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(grid);
    splitter->addWidget(memo);
    // The table keeps its height when the window grows; the memo takes the rest.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return splitter;
}

} // namespace

void MainWindow::createPages()
{
    QWidget *client = centralWidget();
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setUsesScrollButtons(true);

    // The pages start without a parent; addTab() below hands them to the tab widget.
    m_commentPage = new QWidget;
    m_commentPage->setObjectName(QStringLiteral("TabSheetComment"));
    m_projectCommentMemo = new QPlainTextEdit(m_commentPage);
    m_projectCommentMemo->setObjectName(QStringLiteral("MemoComment"));
    auto *commentLayout = new QVBoxLayout(m_commentPage);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->addWidget(m_projectCommentMemo);

    m_moisturePage = new QWidget;
    m_moisturePage->setObjectName(QStringLiteral("TabSheetW"));
    m_moistureModel = new GridModel(ColumnsW, this);
    m_moistureTable = makeGrid(m_moisturePage, m_moistureModel, "StringGridW");
    m_moistureCommentMemo = new QPlainTextEdit(m_moisturePage);
    m_moistureCommentMemo->setObjectName(QStringLiteral("MemoCommentW"));
    m_moistureSplitter = makeSplitter(m_moisturePage, m_moistureTable, m_moistureCommentMemo, "SplitterW");

    m_calibrationPage = new QWidget;
    m_calibrationPage->setObjectName(QStringLiteral("TabSheetGrad"));
    m_calibrationModel = new GridModel(ColumnsGrad, this);
    m_calibrationTable = makeGrid(m_calibrationPage, m_calibrationModel, "StringGridGrad");
    m_calibrationCommentMemo = new QPlainTextEdit(m_calibrationPage);
    m_calibrationCommentMemo->setObjectName(QStringLiteral("MemoCommentGrad"));
    m_calibrationSplitter =
        makeSplitter(m_calibrationPage, m_calibrationTable, m_calibrationCommentMemo, "SplitterGrad");

    m_pages->addTab(m_commentPage, QString());
    m_pages->addTab(m_moisturePage, QString());
    m_pages->addTab(m_calibrationPage, QString());
    // Connected after the tabs are added: the first addTab() already changes the current page, and
    // relayout() also needs the widgets of the status line.
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::relayout);

    for (QSplitter *splitter : {m_moistureSplitter, m_calibrationSplitter})
        connect(splitter, &QSplitter::splitterMoved, this,
                [this, splitter] { updateSplitterHint(splitter); });
    // Mouse events in a table reach its viewport and the header's viewport, not the table itself,
    // so the filter sits on both.
    for (QTableView *grid : {m_moistureTable, m_calibrationTable}) {
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
        // A table reports this position in viewport coordinates, hence the mapping from the
        // viewport and not from the table.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &pos) { m_tableMenu->popup(grid->viewport()->mapToGlobal(pos)); });
    }
    // Needed for the first resize, at which eventFilter() applies a waiting table height.
    for (QSplitter *splitter : {m_moistureSplitter, m_calibrationSplitter})
        splitter->installEventFilter(this);
    // The calibration table gets no such filter, so losing the focus clears the selection of the
    // moisture table only.
    m_moistureTable->installEventFilter(this);
    client->installEventFilter(this);
}

// Creates the panel's widgets without places; relayout() sets their geometry. The progress bar and
// the Cancel button start hidden.
void MainWindow::createStatusLine()
{
    m_statusPanel = new QFrame(centralWidget());
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1"));
    m_statusPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_statusButton = new QPushButton(m_statusPanel);
    m_statusButton->setObjectName(QStringLiteral("sbStatus"));
    m_statusButton->setFlat(true);
    // A click here must not take the focus from the moisture table, since eventFilter() would then
    // drop its selection. The Cancel button follows the same rule.
    m_statusButton->setFocusPolicy(Qt::NoFocus);
    m_statusButton->setStyleSheet(QStringLiteral("text-align: left; padding: 0 4px; border: 0;"));
    connect(m_statusButton, &QPushButton::clicked, this, &MainWindow::toggleMessageHistory);
    m_progressBar = new QProgressBar(m_statusPanel);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_cancelReadButton = new QPushButton(m_statusPanel);
    m_cancelReadButton->setObjectName(QStringLiteral("btnCancelRead"));
    m_cancelReadButton->setFocusPolicy(Qt::NoFocus);
    m_cancelReadButton->hide();
    connect(m_cancelReadButton, &QPushButton::clicked, this, &MainWindow::cancelRead);
    // Esc works only while the read runs, so it takes the key from no one else.
    m_cancelReadKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelReadKey->setEnabled(false);
    connect(m_cancelReadKey, &QShortcut::activated, this, &MainWindow::cancelRead);
    m_linkIndicator = new LinkIndicator(m_statusPanel);
    m_linkIndicator->setObjectName(QStringLiteral("ShapeLink"));
}

// Places everything from the client size. At 800 by 600 the pages start at 6, 40 and measure 790
// by 532, which ends them at 572, 5 pixels above the status line at 577.
void MainWindow::relayout()
{
    const QWidget *client = centralWidget();
    const int cw = client->width();
    const int ch = client->height();
    m_toolbarPanel->setGeometry(0, 0, cw, m_toolbarPanel->height());
    m_pages->setGeometry(6, PageControlTop, cw - 10, ch - PageControlTop - StatusBarHeight - 5);
    // Only the table on the current page is sized; the other gets its turn when its tab is chosen,
    // as currentChanged leads here too.
    if (m_pages->currentWidget() == m_moisturePage)
        applyColumnWidths(m_moistureTable);
    else if (m_pages->currentWidget() == m_calibrationPage)
        applyColumnWidths(m_calibrationTable);

    m_statusPanel->setGeometry(0, ch - StatusBarHeight, cw, StatusBarHeight);
    // The first panel takes what the two fixed ones leave: with 100 for each of them and a client
    // width of 800 it is 580.
    m_panelWidths[0] = cw - m_panelWidths[1] - m_panelWidths[2] - 20;
    const int panel0 = m_panelWidths[0];
    const int cancelWidth = m_cancelReadButton->isVisible() ? CancelButtonWidth : 0;
    // With a first panel of 580 and Cancel shown, the text button is 508 wide and Cancel starts at
    // 510. The lower limit of 0 keeps a narrow window from giving a negative width.
    m_statusButton->setGeometry(1, 2, std::max(panel0 - 2 - cancelWidth, 0), StatusBarHeight - 4);
    m_cancelReadButton->setGeometry(panel0 - cancelWidth, 2, cancelWidth, StatusBarHeight - 4);
    m_progressBar->setGeometry(panel0 + 3, 4, m_panelWidths[1] - 5, StatusBarHeight - 6);
    m_linkIndicator->move(panel0 + m_panelWidths[1] + 7, (StatusBarHeight - m_linkIndicator->height()) / 2);

    if (m_historyWindow && m_historyWindow->attachState() != 0)
        m_historyWindow->savePlacement();
}

QByteArray MainWindow::widthKeyPrefix(const QTableView *grid) const
{
    return grid == m_moistureTable ? "WidthStringGridW_" : "WidthStringGridGrad_";
}

// Turns the stored shares into pixels for the viewport's present width. columnWidths() must give
// one width per column, as the loop reads widths[i] for each.
void MainWindow::applyColumnWidths(QTableView *grid)
{
    const int count = grid->model()->columnCount();
    const QList<int> widths = columnWidths(readWidthShares(*m_settings, widthKeyPrefix(grid), count),
                                           usableWidth(grid->viewport()->width(), count));
    for (int i = 0; i < count; ++i)
        grid->horizontalHeader()->resizeSection(i, widths[i]);
}

void MainWindow::storeColumnWidths(QTableView *grid)
{
    const int count = grid->model()->columnCount();
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths.append(grid->horizontalHeader()->sectionSize(i));
    const QList<int> shares = widthSharesOf(widths, usableWidth(grid->viewport()->width(), count));
    // An empty result is not written, so the shares stored before remain.
    if (!shares.isEmpty())
        writeWidthShares(*m_settings, widthKeyPrefix(grid), shares);
}

// In a visible splitter of 500 with a handle of 8, a height of 200 leaves 292 for the memo.
// Otherwise the height waits for eventFilter(), and a later call replaces it.
void MainWindow::setGridHeight(QSplitter *splitter, int height)
{
    if (splitter->isVisible())
        splitter->setSizes({height, splitter->height() - height - splitter->handleWidth()});
    else
        m_pendingGridHeight.insert(splitter, height);
}

int MainWindow::gridHeight(QSplitter *splitter) const
{
    // A waiting height wins over the real sizes, so a height set before the page was shown reads
    // back unchanged. A splitter without sizes gives 0.
    return m_pendingGridHeight.value(splitter, splitter->sizes().value(0));
}

void MainWindow::updateSplitterHint(QSplitter *splitter)
{
    const int table = splitter->widget(0)->height();
    const int memo = splitter->widget(1)->height();
    // Before the first layout both heights can be 0, and the share below would divide by zero.
    if (table + memo <= 0)
        return;
    // A table of 300 over a memo of 100 shows 75.0%. Handle 1 is the one between the two widgets;
    // Qt keeps handle 0 hidden.
    splitter->handle(1)->setToolTip(QString::number(table * 100.0 / (table + memo), 'f', 1) + u'%');
}

void MainWindow::clearTableSelection(QTableView *grid)
{
    grid->clearSelection();
    // clearSelection() leaves the current cell in place, so it is reset separately. The handler of
    // currentRowChanged skips the invalid index.
    grid->setCurrentIndex(QModelIndex());
}

// Watches the central widget, the splitters, the moisture table and the viewports of both tables.
// It only reacts to events and passes them on to the base class, so the widgets still handle them.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize)
            relayout();
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize && m_pendingGridHeight.contains(watched)) {
        // A splitter lays its widgets out only once it has a size; until then it keeps the stored
        // height of its table here.
        auto *splitter = static_cast<QSplitter *>(watched);
        // take() also removes the entry, so the stored height is applied once and later resizes
        // keep what the user has set.
        const int height = m_pendingGridHeight.take(watched);
        // A stored height of 600 in a splitter of 400 would leave -208 for the memo; the limit
        // makes it 1.
        splitter->setSizes({height, std::max(splitter->height() - height - splitter->handleWidth(), 1)});
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_moistureTable && event->type() == QEvent::FocusOut) {
        // Leaving the table for another control drops the selection; a context menu or another
        // window taking the focus for a moment does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            clearTableSelection(m_moistureTable);
        return QMainWindow::eventFilter(watched, event);
    }
    for (QTableView *grid : {m_moistureTable, m_calibrationTable}) {
        QWidget *header = grid->horizontalHeader()->viewport();
        if (watched != grid->viewport() && watched != header)
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Cell and header viewports have different origins, so the point is kept in the
            // table's own coordinates.
            m_lastMouseDown = static_cast<QWidget *>(watched)->mapTo(grid, mouse->position().toPoint());
            break;
        }
        // The end of a header drag arrives as a release on the header's viewport. A release over
        // the cells stores the widths too.
        case QEvent::MouseButtonRelease: storeColumnWidths(grid); break;
        case QEvent::Resize:
            // The viewport also changes width when a vertical scroll bar comes or goes, so the
            // shares are applied again. A hidden table waits for relayout().
            if (watched == grid->viewport() && grid->isVisible())
                applyColumnWidths(grid);
            break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

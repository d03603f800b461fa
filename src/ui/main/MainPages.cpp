/*
 * Builds the three tabs and keeps the geometry of the two tables in step with the settings. Column
 * widths are stored as shares: a resize or a change of tab turns them into pixels, and a mouse
 * release turns the pixels back into shares. A table height set while its splitter is hidden waits
 * in m_pendingGridHeight until a resize event can apply it. The event filter drives most of this,
 * so the widgets it watches must have it installed, and no width is read or written before
 * setSettings.
 */
#include "ui/main/MainPages.h"

#include "core/settings/Settings.h"
#include "core/settings/WidthShares.h"
#include "core/tables/DefaultWidthShares.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QTableView *makeGrid(QAbstractItemModel *model, const char *name)
{
    // Created without a parent; the splitter in makeTablePage takes ownership when the grid is
    // added to it.
    auto *grid = new QTableView;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Fixed heights keep a table of 100,000 rows from measuring each row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    // A narrow column then still shows the start of its heading.
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Narrow shares on a narrow window must come out as computed, not at the style's minimum.
    grid->horizontalHeader()->setMinimumSectionSize(4);
    // One unbroken block of whole rows, so code that reads the selection can work with a single
    // range.
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the grid emits customContextMenuRequested, which makeTablePage turns into
    // tableMenuRequested.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setWordWrap(false);
    // The stored height may be smaller than a scroll area's own minimum.
    grid->setMinimumHeight(20);
    return grid;
}

QPlainTextEdit *makeMemo(const char *name)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    return memo;
}

// A record's comment box under its caption, so that the box says what it holds.
QWidget *makeCaptionedMemo(QPlainTextEdit *memo, QLabel *&caption)
{
    auto *panel = new QWidget;
    caption = new QLabel(panel);
    caption->setObjectName(memo->objectName() + QStringLiteral("Caption"));
    // As the label's buddy, the memo gets the focus if the caption carries a shortcut mark.
    caption->setBuddy(memo);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(memo);
    return panel;
}

// The table's part of its page when no height is stored.
constexpr int DefaultTableSharePercent = 67;

// Gives the heights of table and memo for QSplitter::setSizes. With a height of 608 and a handle
// of 8 the space is 600: a stored height of 250 gives 250 and 350, and 0 gives 402 and 198. A
// stored height larger than the space still leaves the memo 1.
QList<int> splitterSizes(const QSplitter *splitter, int tableHeight)
{
    const int space = splitter->height() - splitter->handleWidth();
    const int table = tableHeight > 0 ? tableHeight : space * DefaultTableSharePercent / 100;
    return {table, std::max(space - table, 1)};
}

} // namespace

MainPages::MainPages(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    setUsesScrollButtons(true);

    m_commentPage = new QWidget;
    m_commentPage->setObjectName(QStringLiteral("TabSheetComment"));
    m_projectCommentMemo = makeMemo("MemoComment");
    auto *commentLayout = new QVBoxLayout(m_commentPage);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->addWidget(m_projectCommentMemo);

    m_moistureModel = new GridModel(ColumnsW, this);
    m_moistureTable = makeGrid(m_moistureModel, "StringGridW");
    m_moistureCommentMemo = makeMemo("MemoCommentW");
    m_moisturePage = makeTablePage("TabSheetW", m_moistureTable,
                                   makeCaptionedMemo(m_moistureCommentMemo, m_moistureCommentCaption),
                                   "SplitterW", m_moistureSplitter);

    m_calibrationModel = new GridModel(ColumnsGrad, this);
    m_calibrationTable = makeGrid(m_calibrationModel, "StringGridGrad");
    m_calibrationCommentMemo = makeMemo("MemoCommentGrad");
    m_calibrationPage =
        makeTablePage("TabSheetGrad", m_calibrationTable,
                      makeCaptionedMemo(m_calibrationCommentMemo, m_calibrationCommentCaption),
                      "SplitterGrad", m_calibrationSplitter);

    // The tabs start without text; setCaptions fills them in, and can do so again for another
    // language.
    addTab(m_commentPage, QString());
    addTab(m_moisturePage, QString());
    addTab(m_calibrationPage, QString());
    // A table gets its widths when its page opens, as applyColumnWidths() serves the open page
    // alone. qOverload<> picks that version over the private one that takes a grid.
    connect(this, &QTabWidget::currentChanged, this, qOverload<>(&MainPages::applyColumnWidths));
    // On the table itself, for its FocusOut; the filters set in makeTablePage watch the viewports
    // and the splitter.
    m_moistureTable->installEventFilter(this);
}

QWidget *MainPages::makeTablePage(const char *pageName, QTableView *grid, QWidget *memo,
                                  const char *splitterName, QSplitter *&splitter)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QString::fromLatin1(splitterName));
    splitter->setHandleWidth(8);
    splitter->setOpaqueResize(true);
    // Neither the table nor the memo can be dragged shut.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(grid);
    splitter->addWidget(memo);
    // A growing window gives most of its new height to the table.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The lambda copies the pointer, although splitter is a reference parameter here, so it stays
    // valid after this method returns.
    connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] {
        // The user's own height from now on.
        m_pendingGridHeight.remove(splitter);
        updateSplitterHint(splitter);
    });
    // Three widgets are watched: the splitter for the resize that applies a waiting height, and
    // the cells and the heading for mouse events. A scroll area receives its mouse events on the
    // viewport, not on the grid.
    splitter->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->horizontalHeader()->viewport()->installEventFilter(this);
    // The position comes in viewport coordinates, as the grid is a scroll area, so it is mapped
    // from the viewport and not from the grid.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
        Q_EMIT tableMenuRequested(grid->viewport()->mapToGlobal(pos));
    });
    return page;
}

QTableView *MainPages::table(ProjectTable table) const
{
    return table == ProjectTable::W ? m_moistureTable : m_calibrationTable;
}

GridModel *MainPages::model(ProjectTable table) const
{
    return table == ProjectTable::W ? m_moistureModel : m_calibrationModel;
}

QPlainTextEdit *MainPages::memo(CommentMemo memo) const
{
    switch (memo) {
    case CommentMemo::W: return m_moistureCommentMemo;
    case CommentMemo::Grad: return m_calibrationCommentMemo;
    // The project memo is returned below the switch, so every path returns a memo.
    case CommentMemo::Project: break;
    }
    return m_projectCommentMemo;
}

QSplitter *MainPages::splitter(ProjectTable table) const
{
    return table == ProjectTable::W ? m_moistureSplitter : m_calibrationSplitter;
}

ProjectPage MainPages::openPage() const
{
    const QWidget *page = currentWidget();
    return page == m_moisturePage ? PageW : page == m_calibrationPage ? PageGrad : PageComment;
}

void MainPages::setOpenPage(ProjectPage page)
{
    setCurrentWidget(page == PageW ? m_moisturePage : page == PageGrad ? m_calibrationPage : m_commentPage);
}

void MainPages::setCaptions(const QString &comment, const QString &moisture, const QString &calibration,
                            const QString &recordComment)
{
    m_moistureCommentCaption->setText(recordComment);
    m_calibrationCommentCaption->setText(recordComment);
    setTabText(indexOf(m_commentPage), comment);
    setTabText(indexOf(m_moisturePage), moisture);
    setTabText(indexOf(m_calibrationPage), calibration);
}

QString MainPages::caption(ProjectPage page) const
{
    // Pages are looked up by widget, so the captions do not depend on the order of the tabs.
    return tabText(indexOf(page == PageW      ? m_moisturePage
                           : page == PageGrad ? m_calibrationPage
                                              : m_commentPage));
}

void MainPages::setTableHeight(ProjectTable table, int height)
{
    QSplitter *s = splitter(table);
    // A splitter on a closed tab is not visible either, so its height waits for eventFilter.
    if (s->isVisible())
        s->setSizes(splitterSizes(s, height));
    else
        m_pendingGridHeight.insert(s, height);
}

int MainPages::tableHeight(ProjectTable table) const
{
    const QSplitter *s = splitter(table);
    // A waiting height comes before the splitter's real sizes. A page not yet laid out thus
    // reports the height it was given, for example 250, or 0 for the default share, and saving it
    // loses nothing.
    return m_pendingGridHeight.value(s, s->sizes().value(0));
}

void MainPages::applyColumnWidths()
{
    if (currentWidget() == m_moisturePage)
        applyColumnWidths(m_moistureTable);
    else if (currentWidget() == m_calibrationPage)
        applyColumnWidths(m_calibrationTable);
}

QByteArray MainPages::widthKeyPrefix(const QTableView *grid) const
{
    // Reading and storing both take their keys from here, so the two tables keep separate shares
    // and each finds its own again.
    return grid == m_moistureTable ? "WidthStringGridW_" : "WidthStringGridGrad_";
}

void MainPages::applyColumnWidths(QTableView *grid)
{
    if (!m_settings)
        return;
    const int count = grid->model()->columnCount();
    const ProjectTable table = grid == m_moistureTable ? ProjectTable::W : ProjectTable::Grad;
    // The shares are spread over the width that usableWidth leaves for this number of columns. The
    // loop below needs one width for each column of the model.
    const QList<int> widths =
        columnWidths(readWidthShares(*m_settings, widthKeyPrefix(grid), defaultWidthShares(table)),
                     usableWidth(grid->viewport()->width(), count));
    for (int i = 0; i < count; ++i)
        grid->horizontalHeader()->resizeSection(i, widths[i]);
}

void MainPages::storeColumnWidths(QTableView *grid)
{
    if (!m_settings)
        return;
    const int count = grid->model()->columnCount();
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths.append(grid->horizontalHeader()->sectionSize(i));
    // The reverse of applyColumnWidths: it must use the same usable width, or the columns would
    // drift with each store and apply. An empty result is not written, so the shares stored before
    // remain.
    const QList<int> shares = widthSharesOf(widths, usableWidth(grid->viewport()->width(), count));
    if (!shares.isEmpty())
        writeWidthShares(*m_settings, widthKeyPrefix(grid), shares);
}

void MainPages::updateSplitterHint(QSplitter *splitter)
{
    const int table = splitter->widget(0)->height();
    const int memo = splitter->widget(1)->height();
    // Before the first layout both heights can be 0, which would divide by zero below.
    if (table + memo <= 0)
        return;
    // Handle 1 lies between the two widgets; Qt keeps handle 0 hidden. Heights of 300 and 150 show
    // as 66.7%.
    splitter->handle(1)->setToolTip(QString::number(table * 100.0 / (table + memo), 'f', 1) + u'%');
}

void MainPages::clearSelection(ProjectTable table)
{
    QTableView *grid = this->table(table);
    grid->clearSelection();
    // Clearing the selection leaves the current cell in place, so that is reset as well.
    grid->setCurrentIndex(QModelIndex());
}

bool MainPages::eventFilter(QObject *watched, QEvent *event)
{
    // Only splitters are keys of this hash, which makes the cast below valid.
    if (event->type() == QEvent::Resize && m_pendingGridHeight.contains(watched)) {
        // A splitter lays its widgets out only once it has a size; until then it keeps the stored
        // height of its table here. The window's first layout passes resize it more than once
        // before it is on the screen: the height holds until then.
        auto *splitter = static_cast<QSplitter *>(watched);
        const QWindow *window = splitter->window()->windowHandle();
        // take ends the wait once the window is exposed; value leaves the height for the next
        // resize.
        const int height = window && window->isExposed() ? m_pendingGridHeight.take(watched)
                                                         : m_pendingGridHeight.value(watched);
        splitter->setSizes(splitterSizes(splitter, height));
        return QTabWidget::eventFilter(watched, event);
    }
    if (watched == m_moistureTable && event->type() == QEvent::FocusOut) {
        // Leaving the table for another control drops the selection; a context menu or another
        // window taking the focus for a moment does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            clearSelection(ProjectTable::W);
        return QTabWidget::eventFilter(watched, event);
    }
    for (QTableView *grid : {m_moistureTable, m_calibrationTable}) {
        QWidget *header = grid->horizontalHeader()->viewport();
        if (watched != grid->viewport() && watched != header)
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Cells and heading have different origins; mapping both to the grid gives
            // lastMouseDown one coordinate system.
            m_lastMouseDown = static_cast<QWidget *>(watched)->mapTo(grid, mouse->position().toPoint());
            break;
        }
        // Ends a drag of a column border, but a plain click in the cells stores the widths too.
        case QEvent::MouseButtonRelease: storeColumnWidths(grid); break;
        case QEvent::Resize:
            // Only the cells' viewport counts, as its width is the one the shares divide. A hidden
            // table is skipped and gets its widths when its tab opens.
            if (watched == grid->viewport() && grid->isVisible())
                applyColumnWidths(grid);
            break;
        default: break;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

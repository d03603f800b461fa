// The pages, the status line and the layout rule of the main window: positions follow the window's
// client size, and the table columns keep their stored shares of the table's width.
#include "ui/main/MainWindow.h"

#include "core/app/Settings.h"
#include "core/app/WidthShares.h"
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

constexpr int StatusBarHeight = 23;
constexpr int CancelButtonWidth = 70;
constexpr int PageControlTop = 40;

QTableView *makeGrid(QWidget *parent, QAbstractItemModel *model, const char *name)
{
    auto *grid = new QTableView(parent);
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
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setWordWrap(false);
    // The stored height may be smaller than a scroll area's own minimum.
    grid->setMinimumHeight(20);
    return grid;
}

QSplitter *makeSplitter(QWidget *page, QTableView *grid, QPlainTextEdit *memo, const char *name)
{
    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setHandleWidth(8);
    splitter->setOpaqueResize(true);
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

void MainWindow::CreatePages()
{
    QWidget *client = centralWidget();
    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(true);

    TabSheetComment = new QWidget;
    TabSheetComment->setObjectName(QStringLiteral("TabSheetComment"));
    MemoComment = new QPlainTextEdit(TabSheetComment);
    MemoComment->setObjectName(QStringLiteral("MemoComment"));
    auto *commentLayout = new QVBoxLayout(TabSheetComment);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->addWidget(MemoComment);

    TabSheetW = new QWidget;
    TabSheetW->setObjectName(QStringLiteral("TabSheetW"));
    ModelW = new GridModel(ColumnsW, this);
    m_moistureTable = makeGrid(TabSheetW, ModelW, "StringGridW");
    MemoCommentW = new QPlainTextEdit(TabSheetW);
    MemoCommentW->setObjectName(QStringLiteral("MemoCommentW"));
    SplitterW = makeSplitter(TabSheetW, m_moistureTable, MemoCommentW, "SplitterW");

    TabSheetGrad = new QWidget;
    TabSheetGrad->setObjectName(QStringLiteral("TabSheetGrad"));
    ModelGrad = new GridModel(ColumnsGrad, this);
    m_calibrationTable = makeGrid(TabSheetGrad, ModelGrad, "StringGridGrad");
    MemoCommentGrad = new QPlainTextEdit(TabSheetGrad);
    MemoCommentGrad->setObjectName(QStringLiteral("MemoCommentGrad"));
    SplitterGrad = makeSplitter(TabSheetGrad, m_calibrationTable, MemoCommentGrad, "SplitterGrad");

    PageControl1->addTab(TabSheetComment, QString());
    PageControl1->addTab(TabSheetW, QString());
    PageControl1->addTab(TabSheetGrad, QString());
    connect(PageControl1, &QTabWidget::currentChanged, this, &MainWindow::relayout);

    for (QSplitter *splitter : {SplitterW, SplitterGrad})
        connect(splitter, &QSplitter::splitterMoved, this,
                [this, splitter] { UpdateSplitterHint(splitter); });
    for (QTableView *grid : {m_moistureTable, m_calibrationTable}) {
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &pos) { PopupMenu1->popup(grid->viewport()->mapToGlobal(pos)); });
    }
    for (QSplitter *splitter : {SplitterW, SplitterGrad})
        splitter->installEventFilter(this);
    m_moistureTable->installEventFilter(this);
    client->installEventFilter(this);
}

void MainWindow::CreateStatusLine()
{
    StatusBar1 = new QFrame(centralWidget());
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sbStatus = new QPushButton(StatusBar1);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setFlat(true);
    sbStatus->setFocusPolicy(Qt::NoFocus);
    sbStatus->setStyleSheet(QStringLiteral("text-align: left; padding: 0 4px; border: 0;"));
    connect(sbStatus, &QPushButton::clicked, this, &MainWindow::sbStatusClick);
    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    btnCancelRead = new QPushButton(StatusBar1);
    btnCancelRead->setObjectName(QStringLiteral("btnCancelRead"));
    btnCancelRead->setFocusPolicy(Qt::NoFocus);
    btnCancelRead->hide();
    connect(btnCancelRead, &QPushButton::clicked, this, &MainWindow::CancelReadExecute);
    // Esc works only while the read runs, so it takes the key from no one else.
    m_cancelReadKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelReadKey->setEnabled(false);
    connect(m_cancelReadKey, &QShortcut::activated, this, &MainWindow::CancelReadExecute);
    ShapeLink = new LinkIndicator(StatusBar1);
    ShapeLink->setObjectName(QStringLiteral("ShapeLink"));
}

void MainWindow::relayout()
{
    const QWidget *client = centralWidget();
    const int cw = client->width();
    const int ch = client->height();
    PanelButtonMenu->setGeometry(0, 0, cw, PanelButtonMenu->height());
    PageControl1->setGeometry(6, PageControlTop, cw - 10, ch - PageControlTop - StatusBarHeight - 5);
    if (PageControl1->currentWidget() == TabSheetW)
        ApplyColumnWidths(m_moistureTable);
    else if (PageControl1->currentWidget() == TabSheetGrad)
        ApplyColumnWidths(m_calibrationTable);

    StatusBar1->setGeometry(0, ch - StatusBarHeight, cw, StatusBarHeight);
    m_panelWidths[0] = cw - m_panelWidths[1] - m_panelWidths[2] - 20;
    const int panel0 = m_panelWidths[0];
    const int cancelWidth = btnCancelRead->isVisible() ? CancelButtonWidth : 0;
    sbStatus->setGeometry(1, 2, std::max(panel0 - 2 - cancelWidth, 0), StatusBarHeight - 4);
    btnCancelRead->setGeometry(panel0 - cancelWidth, 2, cancelWidth, StatusBarHeight - 4);
    ProgressBar1->setGeometry(panel0 + 3, 4, m_panelWidths[1] - 5, StatusBarHeight - 6);
    ShapeLink->move(panel0 + m_panelWidths[1] + 7, (StatusBarHeight - ShapeLink->height()) / 2);

    if (m_historyWindow && m_historyWindow->attachState() != 0)
        m_historyWindow->TimerSaveFormParamTimer();
}

QByteArray MainWindow::widthKeyPrefix(const QTableView *grid) const
{
    return grid == m_moistureTable ? "WidthStringGridW_" : "WidthStringGridGrad_";
}

void MainWindow::ApplyColumnWidths(QTableView *grid)
{
    const int count = grid->model()->columnCount();
    const QList<int> widths = columnWidths(readWidthShares(*m_settings, widthKeyPrefix(grid), count),
                                           usableWidth(grid->viewport()->width(), count));
    for (int i = 0; i < count; ++i)
        grid->horizontalHeader()->resizeSection(i, widths[i]);
}

void MainWindow::StoreColumnWidths(QTableView *grid)
{
    const int count = grid->model()->columnCount();
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths.append(grid->horizontalHeader()->sectionSize(i));
    const QList<int> shares = widthSharesOf(widths, usableWidth(grid->viewport()->width(), count));
    if (!shares.isEmpty())
        writeWidthShares(*m_settings, widthKeyPrefix(grid), shares);
}

void MainWindow::SetGridHeight(QSplitter *splitter, int height)
{
    if (splitter->isVisible())
        splitter->setSizes({height, splitter->height() - height - splitter->handleWidth()});
    else
        m_pendingGridHeight.insert(splitter, height);
}

int MainWindow::GridHeight(QSplitter *splitter) const
{
    return m_pendingGridHeight.value(splitter, splitter->sizes().value(0));
}

void MainWindow::UpdateSplitterHint(QSplitter *splitter)
{
    const int table = splitter->widget(0)->height();
    const int memo = splitter->widget(1)->height();
    if (table + memo <= 0)
        return;
    splitter->handle(1)->setToolTip(QString::number(table * 100.0 / (table + memo), 'f', 1) + u'%');
}

void MainWindow::AStringGridSelectCancelExecute(QTableView *grid)
{
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
}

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
        const int height = m_pendingGridHeight.take(watched);
        splitter->setSizes({height, std::max(splitter->height() - height - splitter->handleWidth(), 1)});
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_moistureTable && event->type() == QEvent::FocusOut) {
        // Leaving the table for another control drops the selection; a context menu or another
        // window taking the focus for a moment does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            AStringGridSelectCancelExecute(m_moistureTable);
        return QMainWindow::eventFilter(watched, event);
    }
    for (QTableView *grid : {m_moistureTable, m_calibrationTable}) {
        QWidget *header = grid->horizontalHeader()->viewport();
        if (watched != grid->viewport() && watched != header)
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_lastMouseDown = static_cast<QWidget *>(watched)->mapTo(grid, mouse->position().toPoint());
            break;
        }
        case QEvent::MouseButtonRelease: StoreColumnWidths(grid); break;
        case QEvent::Resize:
            if (watched == grid->viewport() && grid->isVisible())
                ApplyColumnWidths(grid);
            break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

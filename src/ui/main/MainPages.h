#pragma once

#include "core/project/ProjectView.h"
#include "core/tables/CommentEditor.h"

#include <QHash>
#include <QPoint>
#include <QTabWidget>

class GridModel;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class Settings;

// The main window's pages: the project comment, and the moisture and calibration tables, each over
// its row comment with a splitter between. Object name "PageControl1". The tables keep the column
// width shares and the heights stored in the settings; a click in a table is remembered for the
// sorts, which sort by the clicked column.
class MainPages : public QTabWidget
{
    Q_OBJECT

public:
    explicit MainPages(QWidget *parent = nullptr);

    // Where the column width shares are read and written; none until the settings are open.
    void setSettings(Settings *settings) { m_settings = settings; }

    QTableView *table(ProjectTable table) const;
    GridModel *model(ProjectTable table) const;
    QPlainTextEdit *memo(CommentMemo memo) const;

    ProjectPage openPage() const;
    void setOpenPage(ProjectPage page);
    void setCaptions(const QString &comment, const QString &moisture, const QString &calibration,
                     const QString &recordComment);
    QString caption(ProjectPage page) const;

    // The height of a table above its splitter, 0 for the default share of the page; kept until the
    // page is first laid out.
    void setTableHeight(ProjectTable table, int height);
    int tableHeight(ProjectTable table) const;
    // The stored width shares onto the columns of the table on the open page, if any.
    void applyColumnWidths();
    void clearSelection(ProjectTable table);
    // Where the mouse last went down in a table, in that table's coordinates.
    QPoint lastMouseDown() const { return m_lastMouseDown; }

Q_SIGNALS:
    void tableMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeTablePage(const char *pageName, QTableView *grid, QWidget *memo, const char *splitterName,
                           QSplitter *&splitter);
    void applyColumnWidths(QTableView *grid);
    void storeColumnWidths(QTableView *grid);
    void updateSplitterHint(QSplitter *splitter);
    QSplitter *splitter(ProjectTable table) const;
    QByteArray widthKeyPrefix(const QTableView *grid) const;

    Settings *m_settings = nullptr;
    QWidget *m_commentPage, *m_moisturePage, *m_calibrationPage;
    QPlainTextEdit *m_projectCommentMemo, *m_moistureCommentMemo, *m_calibrationCommentMemo;
    QLabel *m_moistureCommentCaption, *m_calibrationCommentCaption;
    QTableView *m_moistureTable, *m_calibrationTable;
    GridModel *m_moistureModel, *m_calibrationModel;
    QSplitter *m_moistureSplitter, *m_calibrationSplitter;
    QPoint m_lastMouseDown;
    QHash<const QObject *, int> m_pendingGridHeight;
};

// The commands that take a project's records elsewhere: export to CSV, the moisture chart and the
// statistics. The computing is the core's; here are the choices, the dialogs and the status line.
#include "ui/main/MainWindow.h"

#include "core/analysis/MoistureStats.h"
#include "core/analysis/TableRecords.h"
#include "core/app/ProgramEnvironment.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/GridModel.h"
#include "core/tables/RecordsText.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/ChartWindow.h"
#include "ui/analysis/CsvExportDialog.h"
#include "ui/analysis/StatisticsDialog.h"
#include "ui/common/SecondaryWindow.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainProjectView.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>

using namespace AnalysisTexts;

void MainWindow::exportCsv()
{
    // The open page's table; from the comment page, the moisture table.
    const ProjectTable table = m_pages->openPage() == PageGrad ? ProjectTable::Grad : ProjectTable::W;
    const GridModel &model = *gridModel(table);
    const int rows = model.recordRows();
    // Without records the command ends here, before any dialog opens.
    if (!m_store->isOpen() || rows == 0) {
        setStatusBarGeneral(texts().text(NothingToExport));
        return;
    }
    // The file carries the comments as they are typed now.
    if (m_commentTimer->isActive())
        writePendingComments();

    const GridRect selected = m_projectView->selection(table);
    // Records count from row 1. With 5 records a selection starting at row 3 counts, while one
    // starting at row 0 or 6 leaves hasSelection false and the whole table is exported.
    const bool hasSelection = selected.Top >= 1 && selected.Top <= rows;
    const CsvExportChoice suggested{hasSelection, csvSeparatorForLang(m_env->language())};
    std::optional<CsvExportChoice> choice;
    if (m_options.chooseCsvExport) {
        choice = m_options.chooseCsvExport(suggested, hasSelection);
    } else {
        CsvExportDialog dialog(suggested, hasSelection, m_env->language(), this);
        if (dialog.exec() == QDialog::Accepted)
            choice = dialog.choice();
    }
    // No choice means the dialog was cancelled: nothing is written and the status line stays as it
    // was.
    if (!choice)
        return;

    Prompts::FileChoice file;
    file.title = texts().text(ExportTitle);
    file.filter = texts().text(CsvFilter);
    file.folder = m_env->projectsFolder();
    // completeBaseName cuts only after the last dot, so a project file "batch.1.dat" suggests
    // "batch.1-W.csv" for the moisture table.
    file.fileName = QFileInfo(m_store->projectFile()).completeBaseName() +
                    (table == ProjectTable::W ? QStringLiteral("-W.csv") : QStringLiteral("-Grad.csv"));
    file.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> path = m_prompts->saveFile(file);
    if (!path)
        return;

    // Checked against hasSelection again, because a chooser from the options may ask for selected
    // rows when there are none.
    const bool part = choice->selectedRows && hasSelection;
    const int first = part ? selected.Top : 1;
    // The end is cut to the last record: with 5 records, a selection of rows 3 to 7 exports rows 3
    // to 5.
    const int last = part ? std::min(selected.Bottom, rows) : rows;
    const QByteArray text = tableCsv(*m_store, table, model, first, last,
                                     {choice->separator, choice->shownDates, m_env->language()});
    QString error;
    // A failed write is told in a message box with its reason, and the success text below is not
    // shown.
    if (!writeWholeFile(*path, text, error)) {
        m_prompts->ask({windowTitle(), texts().text(ExportFailed).arg(QDir::toNativeSeparators(*path), error),
                        Prompts::Icon::Warning});
        return;
    }
    // Both ends are included, hence the + 1: rows 3 to 5 are 3 records.
    setStatusBarGeneral(texts().text(Exported).arg(QDir::toNativeSeparators(*path),
                                                   recordsText(last - first + 1, m_env->language())));
}

void MainWindow::showChart()
{
    // An open chart follows the project, empty or not; a new one opens only with something to draw.
    if (!m_chart && (!m_store->isOpen() || gridModel(ProjectTable::W)->recordRows() == 0)) {
        setStatusBarGeneral(texts().text(NothingToChart));
        return;
    }
    // At most one chart exists. It deletes itself on closing, which sets the QPointer to null, so
    // the next call makes a new one.
    if (!m_chart) {
        m_chart = new ChartWindow(*m_store, *gridModel(ProjectTable::W), *m_prompts, this);
        m_chart->setAttribute(Qt::WA_DeleteOnClose);
        centreOn(m_chart, this);
        connect(m_chart, &ChartWindow::rowClicked, this, [this](int row) {
            // The table's page is opened first, so that the row selected next can be seen.
            m_pages->setOpenPage(PageW);
            QTableView *table = grid(ProjectTable::W);
            // The chart counts rows from 1 and the model from 0: a click on row 1 selects model
            // row 0.
            table->selectRow(row - 1);
            table->scrollTo(table->model()->index(row - 1, 0));
        });
    }
    // A chart that was already open may lie behind other windows, so it is also raised and
    // activated.
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
}

void MainWindow::showStatistics()
{
    // Reads the records from the project's archive file, not from the table. Without an open
    // project the list is empty and the dialog still opens.
    const std::vector<MeasurementW> records =
        m_store->isOpen() ? readMoistureRecords(m_store->archiveFileW()) : std::vector<MeasurementW>{};
    // The figures are computed once, for this dialog. It is not modal and no pointer to it is
    // kept, so each call opens another one, which frees itself on closing.
    auto *dialog =
        new StatisticsDialog(moistureStatistics(records, m_env->language()), m_env->language(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

ChartWindow *MainWindow::chartWindow() const
{
    // Null again once a closed chart has been deleted, so callers must test it.
    return m_chart;
}

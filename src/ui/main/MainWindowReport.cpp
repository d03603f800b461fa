// The print command: the report of the table on the open page, shown in the preview.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramEnvironment.h"
#include "core/project/ProjectStore.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportCommand.h"
#include "core/shell/Prompts.h"
#include "core/tables/GridModel.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainProjectView.h"
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

// Gathers the state of the open page and the report options into one ReportRequest, has it
// checked, asks for the range, then builds the report and shows it. The order matters: a refused
// request ends before the range question, and the report is built from the answer to that
// question.
void MainWindow::previewReport()
{
    // A comment typed in the last seconds belongs in the report.
    if (m_commentTimer->isActive())
        writePendingComments();

    ReportRequest request;
    request.page = m_pages->openPage();
    request.captionW = m_pages->caption(PageW);
    request.captionGrad = m_pages->caption(PageGrad);
    request.projectFile = m_store->projectFile();
    request.gridW = gridModel(ProjectTable::W);
    request.gridGrad = gridModel(ProjectTable::Grad);
    request.addProjComment = m_actions->m_reportProjectCommentAction->isChecked();
    request.addComments = m_actions->m_reportCommentsAction->isChecked();
    request.autoWidth = m_actions->m_reportAutoWidthAction->isChecked();
    request.projectComment = m_pages->memo(CommentMemo::Project)->toPlainText();
    request.files = m_store->workingFiles();
    request.now = QDateTime::currentDateTime();
    request.lang = m_env->language();
    // The callback keeps a pointer to the window, so the request must not outlive it; here it
    // lives only as long as this call.
    request.langMessage = [this](const QString &key) { return texts().message(key); };
    // The comment page has no table, so its request keeps the default selection and an empty list
    // of screen widths.
    if (request.page != PageComment) {
        const ProjectTable table = request.page == PageW ? ProjectTable::W : ProjectTable::Grad;
        request.selection = m_projectView->selection(table);
        const QHeaderView *header = grid(table)->horizontalHeader();
        // One width per column in the model's order; a hidden column gives 0.
        for (int i = 0; i < header->count(); ++i)
            request.screenWidths.append(header->sectionSize(i));
    }

    // An empty text means the request can be printed. Any other text is shown as the reason, and
    // the status bar stays as it was.
    if (const QString refused = reportPreconditionText(request); !refused.isEmpty()) {
        Prompts::Message m;
        m.caption = windowTitle();
        m.text = refused;
        m_prompts->ask(m);
        return;
    }
    const ReportRange range = askReportRange(request, *m_prompts, windowTitle());
    const MeasurementReportInput input = reportInputFor(request, range);
    const PreparedReport report =
        prepareReport(measurementReportDefinition(input), measurementReportValues(input));
    // A showReport callback set in the options takes the finished report in place of the dialog.
    if (m_options.showReport) {
        m_options.showReport(report);
    } else {
        // exec() returns when the preview is closed, so the status text below appears only after
        // that.
        ReportPreview preview(report, *m_prompts, m_env->language(), this);
        preview.exec();
    }
    setStatusBarGeneral(reportStatusText(request));
}

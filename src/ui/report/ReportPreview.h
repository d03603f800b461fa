#pragma once

#include "core/report/PreparedReport.h"
#include "core/report/ReportExport.h"
#include "core/report/ReportFind.h"

#include <QDialog>

#include <functional>

class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class ReportPageView;

// The report preview: print, open a saved report, save, export, zoom, find, page navigation and
// quick export. It shows a prepared report, one page at a time; opening a saved report replaces it.
// Object name "ReportPreview".
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // Its texts are in `lang`.
    ReportPreview(PreparedReport report, Prompts &prompts, quint8 lang, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &report() const { return m_report; }
    int pageCount() const { return int(m_report.pages.size()); }
    int currentPage() const { return m_page; } // from 0
    double zoom() const { return m_zoom; }
    const QList<ReportMatch> &matches() const { return m_matches; }
    int currentMatch() const { return m_match; } // -1: none

    void goToPage(int page);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // Marks every cell that holds the text and shows the first; next and previous go round.
    void find(const QString &text);
    void findNext();
    void findPrevious();

    // The buttons' commands; each asks for its file through the prompts.
    void printReport();
    void openReport();
    void saveReport();
    void exportReport();
    void quickExport();
    // Gives a printer the report's paper, orientation and page range, as the print dialog offers.
    void setUpPrinter(QPrinter &printer) const;
    // Prints every page on a printer that is set up already.
    void printTo(QPrinter &printer) const;

    QToolButton *m_printButton, *m_openButton, *m_saveButton, *m_exportButton, *m_quickExportButton;
    QToolButton *m_zoomInButton, *m_zoomOutButton, *m_firstButton, *m_priorButton, *m_nextButton,
        *m_lastButton;
    QToolButton *m_findNextButton, *m_findPriorButton;
    QComboBox *m_zoomBox;
    QSpinBox *m_pageBox;
    QLabel *m_pagesLabel, *m_findLabel;
    QLineEdit *m_findEdit;

private:
    void createControls();
    void showPage();
    void exportAs(const QString &title, const QString &filter, const QString &suffix,
                  const std::function<bool(ReportFormat)> &allowed);
    void warn(const QString &text);

    PreparedReport m_report;
    Prompts &m_prompts;
    const quint8 m_lang;
    int m_page = 0;
    double m_zoom = 1.0;
    QList<ReportMatch> m_matches;
    int m_match = -1;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
};

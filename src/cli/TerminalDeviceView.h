#pragma once

#include "core/commands/ArchiveRead.h"
#include "core/device/DeviceView.h"
#include "core/device/RequestAndWait.h"

#include <QColor>
#include <QStringList>

class TextCatalogue;

// The worker's window steps for a terminal: the texts of the transaction are kept for the end, the
// progress is drawn on standard error when that is a terminal.
class TerminalDeviceView : public DeviceView, public ArchiveReadView
{
public:
    // Its messages are in the interface language of `texts`.
    explicit TerminalDeviceView(const TextCatalogue &texts);

    void showStatus(const QString &text) override;
    void printError(const QString &text) override;
    void showLibraryFailure(const QString &text) override { m_libraryFailure = text; }
    void showSummary() override {}
    void progressStart() override;
    void progressStep(int percent) override;
    void progressHide() override;
    QColor linkColour() const override { return m_link; }
    void setLinkColour(const QColor &colour) override { m_link = colour; }

    // A line on standard error, below the progress bar's place.
    void line(const QString &text);
    // Every text the transaction showed, in order; empty when it showed none.
    const QStringList &texts() const { return m_texts; }
    // Why the last search for the meter failed.
    const QString &searchError() const { return m_searchError; }
    // The meter answered and the archive header is being read.
    bool found() const { return m_found; }
    // The USB library could not be loaded, so no meter can be found.
    bool libraryFailed() const { return !m_libraryFailure.isEmpty(); }
    // Says on standard error why a request that did not complete ended: the USB library that could
    // not be loaded, no meter within the wait, or what the worker reported.
    void reportFailure(RequestResult result, int waitSeconds);

private:
    void keep(const QString &text);

    const TextCatalogue &m_catalogue;
    bool m_bar;
    bool m_drawn = false;
    int m_percent = -1;
    bool m_toldToConnect = false;
    bool m_found = false;
    QStringList m_texts;
    QString m_searchError;
    QString m_libraryFailure;
    QColor m_link;
};

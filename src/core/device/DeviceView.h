#pragma once

#include <QColor>
#include <QString>

// What the device worker may change in the main window. The worker calls these only on the window
// thread, synchronously, and waits until each has run.
class DeviceView
{
public:
    virtual ~DeviceView() = default;
    // The status line with its message history (setStatusBarGeneral).
    virtual void showStatus(const QString &text) = 0;
    // The status line only, hiding the progress bar (printErrorToStatusBar).
    virtual void printError(const QString &text) = 0;
    // The USB library could not be loaded (the text names it and says why); the worker tries again
    // now and then, and says it again only when the reason changes.
    virtual void showLibraryFailure(const QString &text) { printError(text); }
    // Shows the summary of the archive read that has just ended, like showStatus.
    virtual void showSummary() = 0;
    virtual void progressStart() = 0; // position 0, then visible
    virtual void progressStep(int percent) = 0;
    virtual void progressHide() = 0;
    virtual QColor linkColour() const = 0;
    virtual void setLinkColour(const QColor &colour) = 0;
};

#pragma once

#include "core/device/RequestAndWait.h"
#include "core/tables/IntakeCounts.h"

#include <QString>

#include <functional>

class ArchiveIntake;
class ProjectStore;
class ProjectView;
class TextCatalogue;

// What the archive read needs of its front end beyond the store's view. A front end without a
// window (hygo-cli, the benchmarks) has none of it and keeps these empty defaults.
class ArchiveReadView
{
public:
    virtual ~ArchiveReadView() = default;
    // A new project was started for the read: the memos and tables are emptied.
    virtual void clearProject() {}
    // The read begins or ends: while it runs, the commands that change the project wait and a
    // Cancel is offered; at its end the progress bar goes.
    virtual void setReading(bool) {}
    // True when the user closed the program during the read: nothing more is shown.
    virtual bool closing() { return false; }
    // Shows what came in (the counts dialog).
    virtual void showIntakeCounts(const IntakeCounts &) {}
    // Offers to save the project that the read started, or that is open read-only (Save As).
    virtual void saveNewProject() {}
};

struct ArchiveReadResult
{
    RequestResult result = RequestResult::Failed;
    IntakeCounts counts;
    bool cancelled = false;
    // A record could not be written to the project; the user has been told.
    bool writeFailed = false;
};

// The archive read (Ctrl+R and hygo-cli read): a project to file into, a new one when none is open;
// one undo step; the download through the device link while the worker files the records; then
// the counts and, for a project the read started or one open read-only, the offer to save it under
// a name. Runs on the window thread.
class ArchiveRead
{
public:
    // How a request reaches the worker: DeviceLink::request, or requestAndWait on a test's events.
    using Requester =
        std::function<RequestResult(DeviceRequest, const std::function<bool()> &cancelRequested)>;

    ArchiveRead(ProjectStore &store, ProjectView &view, ArchiveIntake &intake, Requester request,
                ArchiveReadView &window);

    // newProjectFolder names a new project when none is open. cancelRequested is asked, beside
    // cancel(), each time the wait wakes.
    ArchiveReadResult run(const QString &newProjectFolder, const std::function<bool()> &cancelRequested = {});
    // During a read, from the window thread: nothing more is filed from the moment this returns, and
    // the read's wait ends at once; the worker drops the rest of the read in the background, and the
    // next request waits for it.
    void cancel();
    bool reading() const { return m_reading; }

private:
    bool startNewProject(const QString &folder);

    ProjectStore &m_store;
    const TextCatalogue &m_texts;
    ProjectView &m_view;
    ArchiveIntake &m_intake;
    Requester m_request;
    ArchiveReadView &m_window;
    bool m_reading = false;
    bool m_cancelled = false;
};

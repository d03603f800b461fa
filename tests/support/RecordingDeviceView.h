/*
 * Stands in for the window and keeps what it is told, for a test to compare afterwards. Most calls
 * go through record, which checks the calling thread and then adds a step name; texts, percentages
 * and colours have lists of their own. No lock guards these lists, so read them when no other
 * thread is making calls.
 */
#pragma once

#include "core/device/DeviceView.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QThread>

// The main window as the worker sees it: every step is recorded, with a mark when a step ran off
// the window thread.
class RecordingDeviceView : public DeviceView
{
public:
    QStringList steps;
    QStringList statuses;
    QList<int> progress;
    QColor link;
    bool offWindowThread = false;
    bool progressVisible = false;
    QStringList links;       // every colour set, in order
    // Milliseconds since this view was built, at the same index as the colour in links.
    QList<qint64> linkTimes; // when each was set
    QElapsedTimer clock;

    RecordingDeviceView() { clock.start(); }

    void showStatus(const QString &text) override
    {
        record(QStringLiteral("status"));
        statuses << text;
    }
    void printError(const QString &text) override
    {
        record(QStringLiteral("error"));
        statuses << text;
        // An error also takes the progress bar away, without a "progress hide" step of its own.
        progressVisible = false;
    }
    void showSummary() override { record(QStringLiteral("summary")); }
    void progressStart() override
    {
        record(QStringLiteral("progress start"));
        progressVisible = true;
    }
    void progressStep(int percent) override
    {
        // Percentages stay out of steps, so only the thread check is needed here.
        check();
        progress << percent;
    }
    void progressHide() override
    {
        record(QStringLiteral("progress hide"));
        progressVisible = false;
    }
    QColor linkColour() const override { return link; }
    void setLinkColour(const QColor &colour) override
    {
        link = colour;
        linkTimes << clock.elapsed();
        // Other colours are kept by their hex name, blue as "#0000ff".
        links << (colour == QColor(255, 0, 0)       ? QStringLiteral("red")
                  : colour == QColor(255, 255, 0)   ? QStringLiteral("yellow")
                  : colour == QColor(0, 255, 0)     ? QStringLiteral("green")
                  : colour == QColor(128, 128, 128) ? QStringLiteral("gray")
                                                    : colour.name());
        record(links.last());
    }

private:
    void check()
    {
        // The application object must exist by now; its thread counts as the window thread. The
        // flag is never reset, so one stray call is enough to show.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offWindowThread = true;
    }
    void record(const QString &step)
    {
        check();
        steps << step;
    }
};

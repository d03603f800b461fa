#pragma once

#include "core/commands/ArchiveRead.h"
#include "core/device/DeviceMessages.h"
#include "core/device/DeviceView.h"

#include <QColor>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

constexpr int ProgressWidth = 40;

// The worker's window steps for a terminal: the texts of the transaction are kept for the end, the
// progress is drawn on standard error when that is a terminal.
class TerminalDeviceView : public DeviceView, public ArchiveReadView
{
public:
    TerminalDeviceView()
        : m_bar(isatty(fileno(stderr)) != 0)
    {}

    void showStatus(const QString &text) override
    {
        if (text == DeviceMessageText(DeviceMessage::CheckConnection)) {
            if (!m_toldToConnect)
                line(text);
            m_toldToConnect = true;
            return;
        }
        keep(text);
    }
    void printError(const QString &text) override
    {
        progressHide();
        if (m_found)
            keep(text);
        else
            m_searchError = text;
    }
    void showSummary() override {}
    void progressStart() override
    {
        m_found = true;
        progressStep(0);
    }
    void progressStep(int percent) override
    {
        // Records come faster than a terminal needs redrawing: draw only when the figure changes.
        if (!m_bar || (m_drawn && percent == m_percent))
            return;
        m_percent = percent;
        const int filled = qBound(0, percent, 100) * ProgressWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                     QByteArray(ProgressWidth - filled, ' ').constData(), percent);
        std::fflush(stderr);
        m_drawn = true;
    }
    void progressHide() override
    {
        if (m_drawn)
            std::fputs("\r\033[K", stderr);
        m_drawn = false;
    }
    QColor linkColour() const override { return m_link; }
    void setLinkColour(const QColor &colour) override { m_link = colour; }

    void line(const QString &text)
    {
        progressHide();
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    // Every text the transaction showed, in order; empty when it showed none.
    const QStringList &texts() const { return m_texts; }
    // Why the last search for the meter failed.
    const QString &searchError() const { return m_searchError; }
    // The meter answered and the archive header is being read.
    bool found() const { return m_found; }

private:
    void keep(const QString &text)
    {
        if (m_texts.isEmpty() || m_texts.constLast() != text)
            m_texts << text;
    }

    bool m_bar;
    bool m_drawn = false;
    int m_percent = -1;
    bool m_toldToConnect = false;
    bool m_found = false;
    QStringList m_texts;
    QString m_searchError;
    QColor m_link;
};

/*
 * Shows the course of a meter request on standard error: a progress bar while it runs, and the
 * reasons if it fails. Most texts are stored as they come, and reportFailure chooses among them
 * after the request has ended. The start of progress marks the meter as found, and from then on
 * errors belong to the transaction and no longer to the search.
 */
#include "TerminalDeviceView.h"

#include "CliTexts.h"
#include "Interruption.h"

#include "core/device/DeviceMessages.h"
#include "core/lang/TextCatalogue.h"

#include <cstdio>
#include <unistd.h>

namespace {

const TextPair NoMeterText{"Прибор не найден за %1 с", "No meter found within %1 s"};
const TextPair NotCompletedText{"Чтение из прибора не завершено", "Reading from the device did not complete"};

constexpr int ProgressWidth = 40;

} // namespace

TerminalDeviceView::TerminalDeviceView(const TextCatalogue &texts)
    : m_catalogue(texts)
    , m_bar(isatty(fileno(stderr)) != 0)
{}

void TerminalDeviceView::showStatus(const QString &text)
{
    // Recognised by comparing texts, so the sender must use the catalogue's language. It is
    // printed at once and only the first time, while the wait is still running.
    if (text == deviceMessageText(DeviceMessage::CheckConnection, m_catalogue.language())) {
        if (!m_toldToConnect)
            line(text);
        m_toldToConnect = true;
        return;
    }
    keep(text);
}

void TerminalDeviceView::printError(const QString &text)
{
    progressHide();
    if (m_found)
        keep(text);
    else
        m_searchError = text;
}

void TerminalDeviceView::progressStart()
{
    m_found = true;
    progressStep(0);
}

void TerminalDeviceView::progressStep(int percent)
{
    // Records come faster than a terminal needs redrawing: draw only when the figure changes.
    if (!m_bar || (m_drawn && percent == m_percent))
        return;
    m_percent = percent;
    // 55 percent fills 55 * 40 / 100 = 22 places. The bounds keep both lengths below from going
    // negative.
    const int filled = qBound(0, percent, 100) * ProgressWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                 QByteArray(ProgressWidth - filled, ' ').constData(), percent);
    std::fflush(stderr);
    m_drawn = true;
}

void TerminalDeviceView::progressHide()
{
    // Returns to the start of the line and erases it to the end.
    if (m_drawn)
        std::fputs("\r\033[K", stderr);
    m_drawn = false;
}

void TerminalDeviceView::line(const QString &text)
{
    progressHide();
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void TerminalDeviceView::reportFailure(RequestResult result, int waitSeconds)
{
    // A signal, a missing library and the end of the wait all arrive as Cancelled, so the order of
    // these tests decides which one is named.
    if (result == RequestResult::Cancelled && Interruption::signal() != 0) {
        line(m_catalogue.text(CliTexts::Interrupted).arg(Interruption::signalName()));
    } else if (result == RequestResult::Cancelled && libraryFailed()) {
        line(m_libraryFailure);
    } else if (result == RequestResult::Cancelled) {
        if (!searchError().isEmpty())
            line(searchError());
        line(m_catalogue.text(NoMeterText).arg(waitSeconds));
    } else if (texts().isEmpty()) {
        line(m_catalogue.text(NotCompletedText));
    } else {
        for (const QString &text : texts())
            line(text);
    }
}

void TerminalDeviceView::keep(const QString &text)
{
    // Drops only a direct repeat: A, A, B, A is kept as A, B, A.
    if (m_texts.isEmpty() || m_texts.constLast() != text)
        m_texts << text;
}

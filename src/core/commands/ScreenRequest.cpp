/*
 * Guards the single exchange with a busy flag, so a nested call made while it waits fails at once.
 */
#include "core/commands/ScreenRequest.h"

ScreenRequest::ScreenRequest(Exchange exchange)
    : m_exchange(std::move(exchange))
{}

RequestResult ScreenRequest::exchange(ScreenArea &area, const std::function<bool()> &cancel)
{
    if (m_busy)
        return RequestResult::Failed;
    m_busy = true;
    const RequestResult result = m_exchange(area, cancel);
    m_busy = false;
    return result;
}

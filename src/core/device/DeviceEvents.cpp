/*
 * Creates the events and keeps them in arrays indexed by the DeviceRequest value, so the two name
 * tables must follow that order.
 */
#include "core/device/DeviceEvents.h"

namespace {

const char *const RequestNames[DeviceRequestCount] = {
    "DataRdEvent",           "EEPROMRdEvent",        "ScreenRdEvent",        "MaterialsNamesRdEvent",
    "MaterialsNamesWrEvent", "MaterialsCoefRdEvent", "MaterialsCoefWrEvent", "TerminateEvent",
};

// One name fewer than the requests: Terminate comes last and has no completion.
const char *const CompletionNames[ServedRequestCount] = {
    "DataReadedEvent",           "EEPROMReadedEvent",         "ScrReadedEvent",
    "MaterialsNamesReadedEvent", "MaterialsNamesWritedEvent", "MaterialsCoefReadedEvent",
    "MaterialsCoefWritedEvent",
};

} // namespace

// Manual reset keeps workerEnded set for every later waiter, not just the first.
DeviceEvents::DeviceEvents(EventNamespace &space)
    : m_workerEnded(space, QString(), NamedEvent::Reset::Manual)
{
    for (int i = 0; i < DeviceRequestCount; ++i)
        m_request[size_t(i)] = std::make_unique<NamedEvent>(space, QString::fromLatin1(RequestNames[i]));
    for (int i = 0; i < ServedRequestCount; ++i) {
        m_completion[size_t(i)] =
            std::make_unique<NamedEvent>(space, QString::fromLatin1(CompletionNames[i]));
        // Created without a name, unlike the request and completion events.
        m_failed[size_t(i)] = std::make_unique<NamedEvent>(space);
    }
}

// An event's index in the list is its request's value.
std::array<NamedEvent *, DeviceRequestCount> DeviceEvents::waitList()
{
    std::array<NamedEvent *, DeviceRequestCount> list{};
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = m_request[i].get();
    return list;
}

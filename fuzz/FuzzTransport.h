#pragma once

#include "core/device/DeviceEvents.h"
#include "core/device/UsbTransport.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>

// A meter whose replies are the fuzz input, read in order: each read takes what it asks for, or the
// rest when less is left. It is always there and takes every write. Once the input is spent (a read
// took its last byte or found none), or the device is closed, it asks the worker to terminate, so the
// worker fails at once instead of waiting for a meter that will never answer (a drain that ends at a
// short read would otherwise leave it idle for good), and the run ends at its next wait.
class FuzzTransport : public UsbTransport
{
public:
    FuzzTransport(DeviceEvents &events, QByteArray replies)
        : m_events(events)
        , m_replies(std::move(replies))
    {}

    void setErrorDisplay(ErrorDisplay) override {}
    int initialize() override { return 0; }
    int findDevice() override { return 0; }
    int writeData(const void *, unsigned length) override { return int(length); }
    int readData(void *buffer, unsigned length) override
    {
        if (m_position >= m_replies.size()) {
            end();
            return -ETIMEDOUT;
        }
        const qsizetype n = qMin<qsizetype>(length, m_replies.size() - m_position);
        std::memcpy(buffer, m_replies.constData() + m_position, size_t(n));
        m_position += n;
        if (m_position >= m_replies.size())
            end();
        return int(n);
    }
    void closeDevice() override { end(); }
    void close() override {}

private:
    void end() { m_events.request(DeviceRequest::Terminate).set(); }

    DeviceEvents &m_events;
    QByteArray m_replies;
    qsizetype m_position = 0;
};

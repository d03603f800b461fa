#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct usb_dev_handle;
struct UsbApi;

// A tiny program side of the meter's wire: it loads a libusb 0.1 library by path, finds the meter
// (03eb:0150) and moves raw transfers, nothing more.
class WireClient
{
public:
    static constexpr int ReadTimeoutMs = 100;

    struct Reply
    {
        int result = 0; // bytes transferred or a negative code
        QByteArray bytes;
    };

    // Loads the library (once per path and process) and calls usb_init.
    explicit WireClient(const QString &libraryPath);
    ~WireClient();
    WireClient(const WireClient &) = delete;
    WireClient &operator=(const WireClient &) = delete;

    QString loadError() const;
    // Searches the bus; true when the meter is listed.
    bool meterListed();
    // Searches the bus; the number of changes the library reports since its last search.
    int searchBus();
    // Searches the bus, opens the meter, sets configuration 1 and claims interface 0.
    bool open();
    void close();

    int send(const QByteArray &bytes);
    Reply receive(int size);
    // The 4-byte little-endian length that starts most replies; -1 when it does not come.
    qint64 receiveLength();
    // Sends c, 0xFF - c and the extra bytes.
    int command(quint8 code, const QByteArray &extra = {});

private:
    const UsbApi *m_api = nullptr;
    usb_dev_handle *m_handle = nullptr;
};

QByteArray le32(quint32 value);

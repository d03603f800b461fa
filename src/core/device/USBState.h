#pragma once

#include <QtGlobal>

#include <atomic>

// What the device worker does next; the material editors read it to see whether the worker is idle.
enum : quint8 {
    StateSearch = 0,
    StateIdentify = 1,
    StateArchiveHeader = 2,
    StateArchiveRecords = 3,
    StateEEPROM = 4,
    StateScreen = 5,
    StateNamesRead = 6,
    StateNamesWrite = 7,
    StateCoefRead = 8,
    StateCoefWrite = 9,
    StateClose = 12,
    StateIdle = 13,
    StateInit = 255,
};

// Shared by the worker and the window thread without a lock, hence atomic.
inline std::atomic<quint8> &usbState()
{
    static std::atomic<quint8> state{StateInit};
    return state;
}

// The worker neither fills nor sends a material table: it is idle, or still loading the USB library.
// The editors' file and default buttons wait for this, so the two threads never share a table.
inline bool materialTablesFree()
{
    const quint8 state = usbState();
    return state == StateIdle || state == StateInit;
}

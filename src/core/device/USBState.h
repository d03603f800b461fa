#pragma once

#include <QtGlobal>

// What the device worker does next (USBThread::state); the material editors ask it whether the
// worker is idle.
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

// In this state the worker neither receives nor sends a material table: it is idle, or still loading
// the USB library. The editors' file and default buttons wait for it, so that a table the worker
// hands back at the end of a request does not overwrite what the user loaded meanwhile.
inline bool materialTablesFree(quint8 state)
{
    return state == StateIdle || state == StateInit;
}

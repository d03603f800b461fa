#pragma once

// The requests the worker serves, in the order of its wait list: when several are signalled at
// once, the lowest wins.
enum class DeviceRequest {
    DataRd,
    EEPROMRd,
    ScreenRd,
    MaterialsNamesRd,
    MaterialsNamesWr,
    MaterialsCoefRd,
    MaterialsCoefWr,
    Terminate,
};
constexpr int DeviceRequestCount = 8;
constexpr int ServedRequestCount = 7; // all but Terminate have a completion

// An archive read that its requester gives up is dropped by the worker in the background, and the
// requester leaves at once: what the read would still deliver goes to the archive intake, which the
// read stops before it gives up. The other requests fill their requester's data (a screen buffer, the
// dump file, the material tables) until they end, so their requester waits for the worker to let go.
constexpr bool droppedInBackground(DeviceRequest request)
{
    return request == DeviceRequest::DataRd;
}

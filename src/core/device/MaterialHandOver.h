#pragma once

#include "core/materials/MaterialTables.h"

#include <mutex>
#include <optional>

// The material tables on their way between a requester on the window thread and the worker, each of
// which keeps its own copy. The requester sends its tables before it signals a request, and takes
// back once the request has ended what the worker received from the meter; the worker takes what
// was sent when it begins to serve a request, and gives what it received before it signals the
// request's end. Neither side ever touches the other's tables.
class MaterialHandOver
{
public:
    // Requester: the tables a request sends (the names or coefficients to write, the sensor type
    // of a coefficient request). Replaces what was sent before and not yet taken.
    void send(const MaterialTables &tables);
    // Requester: puts into `tables` the names and the coefficients received from the meter since
    // the last call; a table that did not come stays as it is.
    void takeReceived(MaterialTables &tables);

    // Worker: what was sent since it last took it.
    std::optional<MaterialTables> takeSent();
    // Worker: the names and the coefficients of `tables`, as far as they were received.
    void giveReceived(const MaterialTables &tables, bool namesReceived, bool coefsReceived);

private:
    std::mutex m_mutex;
    std::optional<MaterialTables> m_sent;
    std::optional<MaterialNamesTableData> m_receivedNames;
    std::optional<MaterialCoefTableData> m_receivedCoefs;
};

/*
 * Passes copies of the tables between two threads through optional slots under one mutex; taking a
 * slot empties it, so nothing is delivered twice.
 */
#include "core/device/MaterialHandOver.h"

#include <utility>

void MaterialHandOver::send(const MaterialTables &tables)
{
    std::lock_guard lock(m_mutex);
    m_sent = tables;
}

void MaterialHandOver::takeReceived(MaterialTables &tables)
{
    std::lock_guard lock(m_mutex);
    if (m_receivedNames)
        tables.names = *std::exchange(m_receivedNames, std::nullopt);
    if (m_receivedCoefs)
        tables.coefs = *std::exchange(m_receivedCoefs, std::nullopt);
}

std::optional<MaterialTables> MaterialHandOver::takeSent()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_sent, std::nullopt);
}

// A table not received leaves its slot alone, so an earlier one still waiting is not lost.
void MaterialHandOver::giveReceived(const MaterialTables &tables, bool namesReceived, bool coefsReceived)
{
    std::lock_guard lock(m_mutex);
    if (namesReceived)
        m_receivedNames = tables.names;
    if (coefsReceived)
        m_receivedCoefs = tables.coefs;
}

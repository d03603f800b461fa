#include "core/device/MeterPresence.h"

// The state is stored before the signal, so slots already read new values.
void MeterPresence::report(bool present)
{
    if (m_known && present == m_present)
        return;
    const bool first = !m_known;
    m_known = true;
    m_present = present;
    Q_EMIT changed(present, first);
}

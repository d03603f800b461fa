/*
 * Gives each live event a distinct name by appending the lowest free number to its base, under the
 * same mutex that guards the events' signalled state.
 */
#include "core/device/EventNamespace.h"

namespace {

constexpr int NameSuffixCount = 100;

} // namespace

QString EventNamespace::takeName(const QString &baseName)
{
    std::lock_guard lock(m_mutex);
    for (int i = 0; i < NameSuffixCount; ++i) {
        const QString candidate = baseName + QString::number(i);
        if (!m_names.contains(candidate)) {
            m_names.insert(candidate);
            return candidate;
        }
    }
    return {};
}

void EventNamespace::releaseName(const QString &name)
{
    std::lock_guard lock(m_mutex);
    m_names.remove(name);
}

#include "HeadlessSession.h"

#include <cstdio>

HeadlessSession::HeadlessSession()
{
    if (!m_temp.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(m_temp.errorString()));
        return;
    }
    m_view.setStore(&m_store);
    m_store.setTempFolder(m_temp.path());
}

HeadlessSession::~HeadlessSession()
{
    m_store.RemoveWorkFolder();
}

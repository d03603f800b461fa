/*
 * Ties a project store's working folder to the life of one object and keeps a save from being cut
 * short by a signal.
 */
#include "HeadlessSession.h"

#include <cstdio>

HeadlessSession::HeadlessSession(const TextCatalogue &texts)
    : m_view(texts)
    , m_store(m_prompts, m_view, texts)
{
    m_view.setStore(&m_store);
    m_store.createWorkFolder();
    if (valid())
        m_removedOnSignal.emplace(m_store.workFolder());
}

bool HeadlessSession::save(const QString &path)
{
    {
        // Ends before the error is put together, so a signal held back by the save need not wait
        // for the message.
        const Interruption::SaveScope whole;
        if (m_store.saveProject(path))
            return true;
    }
    QString text = m_view.getLangMessage(QStringLiteral("ErrWriteFile")) + QStringLiteral(": ") + path;
    if (!m_store.saveError().isEmpty())
        text += QStringLiteral(": ") + m_store.saveError();
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return false;
}

HeadlessSession::~HeadlessSession()
{
    m_store.removeWorkFolder();
}

/*
 * Holds the shared start-up state and derives file paths from the program folder. That folder must
 * be set before beginUsbLog, which builds the log's path from it once.
 */
#include "core/app/ProgramEnvironment.h"

#include "core/lang/LangFiles.h"

#include <QDir>

ProgramEnvironment::ProgramEnvironment(const QString &programFolder, quint8 language)
    : m_texts(language)
{
    if (!programFolder.isEmpty())
        setProgramFolder(programFolder);
}

void ProgramEnvironment::setProgramFolder(const QString &folder)
{
    QString clean = QDir::cleanPath(folder);
    // cleanPath leaves the slash on a drive root such as C:/, and it goes here because callers
    // append "/name"; a lone "/" stays.
    while (clean.size() > 1 && clean.endsWith(u'/'))
        clean.chop(1);
    m_programFolder = clean;
}

QString ProgramEnvironment::settingsFile() const
{
    return m_programFolder + QStringLiteral("/Hygo.ini");
}

QString ProgramEnvironment::languageFile(quint8 language) const
{
    return langFileFor(m_programFolder, language);
}

void ProgramEnvironment::setLanguage(quint8 language, const QString &languageFile)
{
    m_texts.setLanguage(language, languageFile);
    m_qtTexts.apply(language);
}

void ProgramEnvironment::beginUsbLog()
{
    m_usbLog = std::make_unique<UsbLog>(m_programFolder + QStringLiteral("/LogUSB.log"), settingsFile());
    m_usbLog->logBegin();
}

void ProgramEnvironment::logUsb(const QString &message)
{
    // Messages logged before beginUsbLog are dropped.
    if (m_usbLog)
        m_usbLog->logUSBWrite(message);
}

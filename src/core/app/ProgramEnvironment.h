#pragma once

#include "core/app/UsbLog.h"
#include "core/lang/QtTranslation.h"
#include "core/lang/TextCatalogue.h"

#include <QString>

#include <memory>

// What the program finds around it at start-up and every part shares: the program folder (where it
// keeps everything it writes), the projects folder, the interface language and its texts, the USB
// library file and the USB log. Each front end makes one and hands it down by reference.
class ProgramEnvironment
{
public:
    // programFolder: see setProgramFolder; empty until one is chosen.
    explicit ProgramEnvironment(const QString &programFolder = {}, quint8 language = LangRussian);
    ProgramEnvironment(const ProgramEnvironment &) = delete;
    ProgramEnvironment &operator=(const ProgramEnvironment &) = delete;

    // Without a trailing separator.
    QString programFolder() const { return m_programFolder; }
    void setProgramFolder(const QString &folder);
    // The folder offered by the project file dialogs, without a guarantee of a trailing separator.
    QString projectsFolder() const { return m_projectsFolder; }
    void setProjectsFolder(const QString &folder) { m_projectsFolder = folder; }
    // The settings file Hygo.ini in the program folder.
    QString settingsFile() const;
    // The language file of `language` in the program folder.
    QString languageFile(quint8 language) const;

    TextCatalogue &texts() { return m_texts; }
    const TextCatalogue &texts() const { return m_texts; }
    quint8 language() const { return m_texts.language(); }
    // Applies the interface language to the program's texts, with `languageFile` for the keyed ones
    // (none: they find nothing), and to Qt's own (QtTranslation) where Qt's translation is installed.
    void setLanguage(quint8 language, const QString &languageFile = {});

    // The libusb 0.1 library that the device link loads, chosen from the command line before the
    // worker starts (parseUsbLibraryOptions); empty until then.
    QString usbLibraryFile() const { return m_usbLibraryFile; }
    void setUsbLibraryFile(const QString &file) { m_usbLibraryFile = file; }

    // Opens the USB log LogUSB.log of the program folder (before the worker starts) and writes its
    // start-up header when the settings switch it on.
    void beginUsbLog();
    // Logs one line; does nothing before the log is open. Safe from any thread.
    void logUsb(const QString &message);

private:
    QString m_programFolder;
    QString m_projectsFolder;
    TextCatalogue m_texts;
    QtTranslation m_qtTexts;
    QString m_usbLibraryFile;
    std::unique_ptr<UsbLog> m_usbLog;
};

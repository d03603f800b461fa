/*
 * Swaps Qt's Russian translation in and out of the application. apply() first removes what an
 * earlier call installed, and keeps the new translator only when it was both loaded and installed.
 */
#include "core/lang/QtTranslation.h"

#include "core/lang/LangIndex.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslation::QtTranslation(QString folder)
    : m_folder(std::move(folder))
{}

QtTranslation::~QtTranslation()
{
    remove();
}

bool QtTranslation::apply(quint8 language)
{
    remove();
    if (language != LangRussian)
        return true;
    const QString folder = m_folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : m_folder;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of Core, Gui, Widgets and PrintSupport, all that the program shows.
    if (!translator->load(QStringLiteral("qtbase_ru"), folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translator = std::move(translator);
    return true;
}

void QtTranslation::remove()
{
    // Taken out before it is freed, as the application holds only a plain pointer to it.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

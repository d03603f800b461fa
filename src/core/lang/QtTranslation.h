#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts in the interface language: the buttons of its message boxes, its file, colour and
// print dialogs, the text boxes' context menus, its error messages. While the language is Russian,
// Qt's Russian translation is installed in the application; English is Qt's own. The translation
// goes with this object.
class QtTranslation
{
public:
    // `folder`: where Qt's translations are; empty: the translations folder of the Qt in use.
    explicit QtTranslation(QString folder = {});
    ~QtTranslation();
    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;

    // False when Russian is asked for and Qt's translation is not installed (Debian's
    // qt6-translations-l10n) or there is no application yet: Qt's texts then stay English.
    bool apply(quint8 language);

private:
    void remove();

    QString m_folder;
    std::unique_ptr<QTranslator> m_translator; // installed while it is here
};

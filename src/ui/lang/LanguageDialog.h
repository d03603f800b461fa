#pragma once

#include <QDialog>

#include <functional>

class QRadioButton;

// The first-start language dialog. A click on a language applies it at once and closes the dialog.
// Object name "frmLanguage".
class LanguageDialog : public QDialog
{
    Q_OBJECT

public:
    // `apply` receives LangRussian or LangEnglish; `help` opens the program's help.
    LanguageDialog(std::function<void(quint8)> apply, std::function<void()> help, QWidget *parent = nullptr);

    QRadioButton *m_russianButton;
    QRadioButton *m_englishButton;

    // Keeps a dialog that would open off the screen within reach; `screen` is the screen's bounds.
    static QPoint keepOnScreen(QPoint topLeft, const QRect &screen);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(quint8 lang);

    std::function<void(quint8)> m_apply;
};

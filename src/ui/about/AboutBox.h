#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

// The modal About window (object name "AboutBox"): product name, version with build date, the
// project's name line and contacts; the web and mail labels open through the desktop. Controls and
// handlers keep the system's names.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<bool(const QUrl &)> openUrl; // the desktop's handler
        std::function<void()> help;
    };

    // `productName` is the text of key "Title"; `applicationTitle` goes into the mail subject.
    AboutBox(const QString &productName, const QString &applicationTitle, Hooks hooks,
             QWidget *parent = nullptr);

    void LabelWWWClick();
    void LabelEMailClick(const QLabel *label);

    QLabel *ProgramIcon, *ProductName, *Version, *txtCopyright, *LabelFax, *Comments, *LabelMulti,
        *LabelMulti2, *LabelSite, *LabelWWW, *LabelInfo, *LabelEMail, *LabelTech, *Label1, *LabelService,
        *Label3;
    QPushButton *OKButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_applicationTitle;
    Hooks m_hooks;
};

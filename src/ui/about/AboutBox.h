#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

// The modal About window (object name "AboutBox"): product name, version with build date, the
// project's name line and contacts; the web and mail labels open through the desktop. The glossary
// in docs/architecture.md gives the system's names of its controls and handlers.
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
    // Its texts are in `lang`.
    AboutBox(const QString &productName, const QString &applicationTitle, quint8 lang, Hooks hooks,
             QWidget *parent = nullptr);

    void openWebsite();
    void writeEmail(const QLabel *label);

    QLabel *m_programIcon, *m_productName, *m_versionLabel, *m_copyrightLabel, *m_faxLabel, *m_commentsLabel,
        *m_multiLabel, *m_multiLabel2, *m_siteLabel, *m_websiteLabel, *m_infoLabel, *m_emailLabel,
        *m_techLabel, *m_label1, *m_serviceLabel, *m_label3;
    QPushButton *m_okButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_applicationTitle;
    Hooks m_hooks;
};

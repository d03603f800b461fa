#pragma once

#include <QStatusBar>

class LinkIndicator;
class QProgressBar;
class QPushButton;

// The status line at the bottom of the main window: the status text (a flat button that shows or
// hides the message history), Cancel while the archive read runs, the progress bar of a device
// transfer and the lamp of the USB link. Object name "StatusBar1".
class MainStatusLine : public QStatusBar
{
    Q_OBJECT

public:
    explicit MainStatusLine(QWidget *parent = nullptr);

    // A text wider than its panel ends in "…"; the whole text shows on hover.
    void setText(const QString &text);
    QString text() const;

    void showProgress(int maximum);
    void setProgress(int position);
    void hideProgress();

    QColor linkColour() const;
    void setLinkColour(const QColor &colour);

    void showCancel(const QString &caption);
    void hideCancel();

Q_SIGNALS:
    void textClicked();
    void cancelClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFittingText();

    QString m_text;
    QPushButton *m_statusButton;
    QPushButton *m_cancelButton;
    QProgressBar *m_progressBar;
    LinkIndicator *m_linkIndicator;
};

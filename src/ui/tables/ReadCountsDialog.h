#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The counts dialog: records read, added and matched for both tables, as the counters stood when
// the dialog was made. Object name "frmInfo"; its controls keep the system's names (PanelRdW, ...).
class ReadCountsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReadCountsDialog(QWidget *parent = nullptr);

    // Opens the program's help on F1.
    void setHelp(std::function<void()> help) { m_help = std::move(help); }

    // The top-left corner that keeps a window of `size` within `screen`.
    static QPoint KeepOnScreen(const QRect &window, const QRect &screen);

    QLabel *LabelW1, *LabelW2, *LabelGrad1, *LabelGrad2;
    QLabel *PanelRd, *PanelAdd, *PanelMatch;
    QLabel *PanelRdW, *PanelAddW, *PanelMatchW, *PanelRdGrad, *PanelAddGrad, *PanelMatchGrad;
    QPushButton *ButtonClose;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void LayOut();
    void FormActivate();

    std::function<void()> m_help;
};

#pragma once

#include <QDialog>

#include <functional>

struct IntakeCounts;
class QLabel;
class QPushButton;

// The counts dialog: records read, added and matched for both tables. Object name "frmInfo"; its controls
// keep the system's names (PanelRdW, ...).
class ReadCountsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReadCountsDialog(const IntakeCounts &counts, QWidget *parent = nullptr);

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
    void FormCreate(const IntakeCounts &c);
    void LayOut();
    void FormActivate();

    std::function<void()> m_help;
};

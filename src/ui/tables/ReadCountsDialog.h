#pragma once

#include <QDialog>

#include <functional>

struct IntakeCounts;
class QLabel;
class QPushButton;

// The counts dialog: records read, added and matched for both tables. Object name "frmInfo";
// the glossary in docs/architecture.md gives the system's names of its controls.
class ReadCountsDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts are in `lang`.
    ReadCountsDialog(const IntakeCounts &counts, quint8 lang, QWidget *parent = nullptr);

    // Opens the program's help on F1.
    void setHelp(std::function<void()> help) { m_help = std::move(help); }

    // The top-left corner that keeps a window of `size` within `screen`.
    static QPoint keepOnScreen(const QRect &window, const QRect &screen);

    QLabel *m_moistureLabel1, *m_moistureLabel2, *m_calibrationLabel1, *m_calibrationLabel2;
    QLabel *m_readHeading, *m_addedHeading, *m_matchedHeading;
    QLabel *m_readMoisture, *m_addedMoisture, *m_matchedMoisture, *m_readCalibration, *m_addedCalibration,
        *m_matchedCalibration;
    QPushButton *m_closeButton;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createContents(const IntakeCounts &c, quint8 lang);
    void layOut();
    void moveOntoScreen();

    std::function<void()> m_help;
};

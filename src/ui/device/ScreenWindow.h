#pragma once

#include "core/commands/ScreenCapture.h"

#include <QWidget>

#include <array>
#include <functional>

class Prompts;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class Settings;

// The meter's screen image (object name "frmScreenshot"): reads the picture when asked, shows it
// at single or double size, keeps it in "Screenshot.bmp" and on the clipboard. A new window for
// each run of the command; it deletes itself when closed, and a close during a read waits for the
// read to end. Controls and handlers keep the system's names.
class ScreenWindow : public QWidget
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void(const QString &)> status; // setStatusBarGeneral
        std::function<void()> help;
    };

    ScreenWindow(ScreenCapture::Exchange exchange, const QString &filePath, Settings &settings,
                 Prompts &prompts, Hooks hooks, QWidget *parent = nullptr);

    // Reads and shows the picture (BtnGetPicture); a reply with nothing in it leaves the picture.
    void BtnGetPictureClick();
    void CheckBoxDoubleClick();
    void BtnPenColorClick();
    void BtnBackgroundColorClick();

    const ScreenCapture &capture() const { return m_capture; }
    QLabel *currentImage() const;

    QCheckBox *CheckBoxDouble;
    QPushButton *BtnGetPicture, *BtnPenColor, *BtnBackgroundColor, *BtnClose;
    // Monochrome single and double, colour single and double.
    QLabel *DeviceScreenShot128x64Image, *DeviceScreenShot2x128x64Image, *DeviceScreenShot320x240Image,
        *DeviceScreenShot2x320x240Image;
    QFrame *Bevel1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Lays the window out for the picture's kind at the chosen size.
    void Arrange(ScreenKind kind);
    // Shows the drawn picture and hands it to the clipboard; says so when the file was not written.
    void ShowPicture();
    void chooseColour(bool ink);

    ScreenCapture m_capture;
    Settings &m_settings;
    Prompts &m_prompts;
    Hooks m_hooks;
    std::array<QLabel *, 4> m_images{};
    int m_current = 0;
    bool m_closeRequested = false;
};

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
class TextCatalogue;

// The meter's screen image (object name "frmScreenshot"): reads the picture when asked, shows it
// at single or double size, keeps it in "Screenshot.bmp" and on the clipboard. A new window for
// each run of the command; it deletes itself when closed, and a close during a read waits for the
// read to end; the glossary in docs/architecture.md gives the system's names
// of its controls and handlers.
class ScreenWindow : public QWidget
{
    Q_OBJECT

public:
    using StatusLine = std::function<void(const QString &)>; // setStatusBarGeneral

    // `request` is the program's one screen request, shared by its screen windows. F1 is the main
    // window's, which opens the guide from every window of the program.
    ScreenWindow(ScreenRequest &request, const QString &filePath, Settings &settings, Prompts &prompts,
                 const TextCatalogue &texts, StatusLine status, QWidget *parent = nullptr);

    // Reads and shows the picture (m_getPictureButton); a reply with nothing in it leaves the picture.
    void getPicture();
    void toggleDoubleSize();
    void choosePenColour();
    void chooseBackgroundColour();

    const ScreenCapture &capture() const { return m_capture; }
    QLabel *currentImage() const;

    QCheckBox *m_doubleSizeBox;
    QPushButton *m_getPictureButton, *m_penColourButton, *m_backgroundColourButton, *m_closeButton;
    // Monochrome single and double, colour single and double.
    QLabel *m_screen128x64Image, *m_screen2x128x64Image, *m_screen320x240Image, *m_screen2x320x240Image;
    QFrame *m_screenFrame;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Lays the window out for the picture's kind at the chosen size.
    void arrange(ScreenKind kind);
    // Shows the drawn picture and hands it to the clipboard; says so when the file was not written.
    void showPicture();
    void chooseColour(bool ink);

    ScreenCapture m_capture;
    Settings &m_settings;
    Prompts &m_prompts;
    const TextCatalogue &m_texts;
    StatusLine m_status;
    std::array<QLabel *, 4> m_images{};
    int m_current = 0;
    bool m_gettingPicture = false;
    bool m_closeRequested = false;
};

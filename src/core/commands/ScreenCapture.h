#pragma once

#include "core/commands/ScreenRequest.h"
#include "core/device/RequestAndWait.h"
#include "core/device/ScreenImage.h"
#include "core/lang/TextPair.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

struct ScreenArea;

// The screen window's texts.
namespace ScreenTexts {
inline constexpr TextPair Caption{"Экран прибора", "Screenshot"};
inline constexpr TextPair GetPicture{"Считать образ экрана", "Consider the image of the screen"};
inline constexpr TextPair PenColor{"Цвет чернил", "Ink color"};
inline constexpr TextPair BackgroundColor{"Цвет фона", "Background"};
inline constexpr TextPair Close{"Закрыть", "Close"};
inline constexpr TextPair Reading{"Чтение образа экрана прибора", "Reading the image of the display screen"};
inline constexpr TextPair Double{"Двойной размер", "Double size"};
} // namespace ScreenTexts

// One screen window's picture, without the window: the exchange with the meter, the decoding, the
// drawing in the chosen colours and size, and the file. Both front ends drive it.
class ScreenCapture
{
public:
    // `request` is the front end's, shared by its captures, and outlives them.
    ScreenCapture(ScreenRequest &request, QString filePath);
    ScreenCapture(ScreenCapture &&) noexcept;
    ~ScreenCapture();

    // Reads the meter's screen and draws it (the picture stays when nothing came). While another
    // capture of the front end reads, this one fails at once.
    RequestResult readPicture(const std::function<bool()> &cancel = {});
    // Redraws the monochrome picture in the current colours, without a new exchange.
    void drawMono();

    ScreenKind kind() const { return m_kind; }
    const QImage &picture() const { return m_picture; }
    // Whether the last drawing was written to the file.
    bool saved() const { return m_saved; }
    const QString &filePath() const { return m_filePath; }

    bool doubleSize = false;
    QColor ink;
    QColor background;

private:
    void drawColour();
    void save();

    ScreenRequest *m_request;
    QString m_filePath;
    std::unique_ptr<ScreenArea> m_area;
    MonoMatrix m_matrix;
    ScreenKind m_kind = ScreenKind::None;
    QImage m_picture;
    bool m_saved = false;
};

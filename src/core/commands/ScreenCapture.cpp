/*
 * Fetches the meter's screen through the shared request, tells its kind from the received length,
 * draws it and saves each drawing. A monochrome screen is kept decoded, so drawMono() can repeat
 * it in other colours.
 */
#include "core/commands/ScreenCapture.h"

#include "core/device/ScreenArea.h"

ScreenCapture::ScreenCapture(ScreenRequest &request, QString filePath)
    : m_request(&request)
    , m_filePath(std::move(filePath))
    , m_area(std::make_unique<ScreenArea>())
{}

ScreenCapture::ScreenCapture(ScreenCapture &&) noexcept = default;
ScreenCapture::~ScreenCapture() = default;

RequestResult ScreenCapture::readPicture(const std::function<bool()> &cancel)
{
    // Checked before the length is cleared, since the running exchange may be filling this very
    // area.
    if (m_request->busy())
        return RequestResult::Failed;
    // Keeps a length left by an earlier read from passing for a new picture.
    m_area->ScreenLength = 0;
    const RequestResult result = m_request->exchange(*m_area, cancel);
    if (result != RequestResult::Completed)
        return result;
    switch (screenKindOfLength(m_area->ScreenLength)) {
    case ScreenKind::None: break;
    case ScreenKind::Colour: drawColour(); break;
    case ScreenKind::Mono:
        m_matrix = decodeMono(m_area->ScreenBuffer.data());
        // Set before the call, because drawMono() does nothing for another kind.
        m_kind = ScreenKind::Mono;
        drawMono();
        break;
    }
    return result;
}

void ScreenCapture::drawMono()
{
    if (m_kind != ScreenKind::Mono)
        return;
    m_picture = ::drawMono(m_matrix, ink, background, doubleSize);
    save();
}

void ScreenCapture::drawColour()
{
    m_kind = ScreenKind::Colour;
    m_picture = ::drawColour(m_area->ScreenBuffer.data(), doubleSize);
    save();
}

void ScreenCapture::save()
{
    m_saved = saveScreenPicture(m_picture, m_filePath);
}

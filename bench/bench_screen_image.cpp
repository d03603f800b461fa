// Drawing the meter's screen: the colour picture at double size is the largest (488 x 648), drawn
// on the window thread after each read; the monochrome one is redrawn at each colour change.
#include "core/device/ScreenImage.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray colourScreen()
{
    QByteArray bytes(int(MeterProtocol::ColourScreenSize), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31);
    return bytes;
}

void drawColourPicture(benchmark::State &state)
{
    const QByteArray screen = colourScreen();
    const bool doubleSize = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(drawColour(screen.constData(), doubleSize));
}
BENCHMARK(drawColourPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void decodeAndDrawMono(benchmark::State &state)
{
    const QByteArray screen = colourScreen().first(int(MeterProtocol::MonoScreenSize));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawMono(decodeMono(screen.constData()), Qt::black, Qt::white, true));
}
BENCHMARK(decodeAndDrawMono)->Unit(benchmark::kMicrosecond);

void saveColourBitmap(benchmark::State &state)
{
    QTemporaryDir dir;
    const QImage picture = drawColour(colourScreen().constData(), true);
    const QString path = dir.filePath(QStringLiteral("Screenshot.bmp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(saveScreenPicture(picture, path));
}
BENCHMARK(saveColourBitmap)->Unit(benchmark::kMillisecond);

} // namespace

#include "support/MeterFront.h"

#include <QtGlobal>

namespace {

// The virtual meter library finds its folder through the environment, as the program's users do.
class LibusbFront : public MeterFront
{
public:
    explicit LibusbFront(const QString &folder) { qputenv("HYGO_VIRTUAL_METER", folder.toLocal8Bit()); }
    QString libraryPath() const override { return QStringLiteral(VIRTUAL_METER_LIBRARY); }
};

} // namespace

std::unique_ptr<MeterFront> makeFront(const QString &folder)
{
    return std::make_unique<LibusbFront>(folder);
}

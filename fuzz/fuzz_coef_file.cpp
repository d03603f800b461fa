// A coefficients file as the coefficients editor opens it: read as the sensor type it names (after a
// first read as type 0 tells which), the editor's message for a refused file, and the table shown as
// grid texts and taken back as the editor saves it (refused only for a value that is no finite
// number). The saved file must read back byte for byte.
#include "FuzzSupport.h"
#include "core/lang/LangIndex.h"

#include "support/TestFiles.h"

#include "core/commands/MaterialsCoef.h"
#include "core/materials/CoefFile.h"
#include "core/materials/MaterialGrids.h"

#include <QDir>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString input = QDir(fuzzFolder()).filePath(QStringLiteral("input.bin"));
    static const QString saved = QDir(fuzzFolder()).filePath(QStringLiteral("saved.bin"));
    writeFuzzFile(input, data, size);
    CoefFileRead read = readCoefFile(input, 0);
    const quint8 sensorType = read.status == CoefFileRead::OtherSensorType ? read.fileSensorType : 0;
    if (sensorType != 0)
        read = readCoefFile(input, sensorType);
    if (read.status != CoefFileRead::Read) {
        for (const quint8 lang : {LangRussian, LangEnglish})
            coefFileReadText(read, lang);
        return 0;
    }
    const std::optional<MaterialCoefTableData> shown = textsToCoefTable(coefTableToTexts(read.table));
    if (!shown) {
        // Every finite value reads back from its cell; only infinities and NaNs stay marked.
        for (int r = 0; r < CoefRecordCount; ++r) {
            const MaterialCoefRecord c = read.table.record(r);
            if (!std::isfinite(c.A0) || !std::isfinite(c.A1) || !std::isfinite(c.A2) || !std::isfinite(c.A3))
                return 0;
        }
        std::abort();
    }
    if (!writeFile(saved, coefFileBytes(sensorType, *shown)))
        std::abort();
    const CoefFileRead again = readCoefFile(saved, sensorType);
    if (again.status != CoefFileRead::Read || again.table.bytes != shown->bytes)
        std::abort();
    return 0;
}

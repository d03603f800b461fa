// A material names file as the names editor opens it: the lines read into the grid texts, the
// message for a refused line, and the texts turned into the meter's table. A file that was read,
// written again as the editor writes it, must be read again.
#include "FuzzSupport.h"
#include "core/lang/LangIndex.h"

#include "core/commands/MaterialsNames.h"
#include "core/materials/NamesFile.h"

#include <QBuffer>

#include <cstdlib>

namespace {

NamesFileRead readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNamesFile(buffer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const NamesFileRead read = readBytes(fuzzBytes(data, size));
    if (read.status != NamesFileRead::Read) {
        for (const quint8 lang : {LangRussian, LangEnglish})
            namesFileReadText(read, QStringLiteral("Materials.txt"), lang);
        return 0;
    }
    MaterialNamesTableData table;
    textsToNamesTable(read.texts, table);
    namesTableToTexts(table);
    if (readBytes(namesFileBytes(read.texts)).status != NamesFileRead::Read)
        std::abort();
    return 0;
}

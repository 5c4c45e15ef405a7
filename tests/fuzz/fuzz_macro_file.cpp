// Single-macro files from anywhere: a file is either refused, leaving the
// target macro as it was, or taken whole with every value in range, and a
// taken file holds exactly the bytes its macro would be written as.
#include "macro/macro_file.h"
#include "macro/macro_steps.h"

#include "base/byte_io.h"

#include <cstdint>
#include <cstdlib>

using namespace ordel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MacroFileContents file = decodeMacroFile(bytes);

    MacroRecord record;
    record.Name = "unchanged";
    MacroExtension extension;
    extension.Interlock12.fill(1);
    const MacroRecord recordBefore = record;
    const MacroExtension extensionBefore = extension;
    applyMacroFile(file, record, extension);

    if (!file.ok()) {
        if (!(record == recordBefore) || !(extension == extensionBefore))
            std::abort();
        if (macroFileRefusal(file, QStringLiteral("x.dkm")).text.isEmpty())
            std::abort();
        return 0;
    }

    if (!macroValueProblem(record, file.version == 2 ? &extension : nullptr).isEmpty())
        std::abort();
    if (file.version == 2) {
        if (encodeMacroFile(record, extension) != bytes)
            std::abort();
    } else if (file.version == 1) {
        if (size != static_cast<size_t>(kMacroFileSizeV1) || toLeBytes(record) != bytes.sliced(kMacroFileHeaderSize) ||
            !(extension == extensionBefore))
            std::abort();
    } else {
        std::abort();
    }
    return 0;
}

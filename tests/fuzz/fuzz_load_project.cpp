// Project files from anywhere: LoadProject must refuse or load them without
// reading out of bounds, and a loaded project must survive save and load.
#include "base/byte_io.h"
#include "base/prompter.h"
#include "model/crc1632.h"
#include "model/project_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace ordel;

namespace {

class SilentPrompter final : public Prompter {
public:
    MsgAnswer ask(const Message& message) override { return message.defaultAnswer; }
};

struct Environment {
    Environment() { setPrompter(&prompter); }
    ~Environment() { setPrompter(nullptr); }
    QTemporaryDir dir;
    SilentPrompter prompter;
};

// Kept until the program ends, when its folder is removed.
Environment& env()
{
    static Environment e;
    return e;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The input as the body of a file whose header passes every test, so the
// loading itself runs on arbitrary record contents.
QByteArray withValidHeader(QByteArrayView data)
{
    QByteArray file = data.toByteArray();
    file.resize(kProjectFileSize, '\0');
    ProjectHeader header;
    fromLeBytes(QByteArrayView(file).first(kProjectHeaderSize), header);
    header.Magic = kProjectMagic;
    header.Version = kProjectFileVersion;
    header.Crc32 = CRC1632::Crc32(QByteArrayView(file).sliced(kProjectHeaderSize));
    file.replace(0, kProjectHeaderSize, toLeBytes(header));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Environment& e = env();
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QString raw = e.dir.filePath(QStringLiteral("raw.dkp"));
    auto state = std::make_unique<ProjectState>();
    if (writeFile(raw, input.toByteArray()))
        LoadProject(*state, raw);

    const QString fixed = e.dir.filePath(QStringLiteral("fixed.dkp"));
    if (!writeFile(fixed, withValidHeader(input)))
        return 0;
    state = std::make_unique<ProjectState>();
    if (!LoadProject(*state, fixed))
        std::abort(); // a file with a valid header and CRC is always loaded
    // The save round trip is slow under the sanitizers; a quarter of the
    // inputs is enough to keep it covered.
    if (size % 4 != 0)
        return 0;
    auto first = std::make_unique<ProjectState>(*state);
    const QString again = e.dir.filePath(QStringLiteral("again.dkp"));
    if (!SaveProject(*state, again) || !LoadProject(*state, again))
        std::abort();
    if (!(state->ProjectData == first->ProjectData) || !(state->ReadImage == first->ReadImage))
        std::abort(); // what was loaded is saved unchanged
    return 0;
}

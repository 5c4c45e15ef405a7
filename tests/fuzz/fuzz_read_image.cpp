// Module memory from anywhere: a page dump reply and a whole image must be
// read without reading or writing out of bounds, and what is read must
// settle into an image that reads back to itself.
#include "base/prompter.h"
#include "model/dump_reply.h"
#include "model/eeprom_builder.h"
#include "model/eeprom_reader.h"
#include "model/hex_text.h"
#include "model/project_data.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace ordel;

namespace {

class SilentPrompter final : public Prompter {
public:
    MsgAnswer ask(const Message& message) override { return message.defaultAnswer; }
};


// The page the reply names, so that well-formed replies get through; other
// inputs ask for a page of their own.
int requestedPage(const uint8_t* data, size_t size)
{
    if (size >= 2 && hexDigitValue(data[0]) >= 0 && hexDigitValue(data[1]) >= 0)
        return hexDigitValue(data[0]) * 16 + hexDigitValue(data[1]);
    return static_cast<int>(size % 130) - 1; // -1 and 128 included
}

void checkDumpReply(const uint8_t* data, size_t size)
{
    const QByteArrayView reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int page = requestedPage(data, size);
    auto image = std::make_unique<EepromImage>();
    image->bytes.fill(0xA5);
    const bool stored = DumpToImage(reply, page, *image);
    if (stored != parseDumpReply(reply, page).has_value())
        std::abort();
    if (stored && (page < 0 || page >= kEepromPageCount))
        std::abort();
    for (int p = 0; p < kEepromPageCount; ++p)
        if (!(stored && p == page) && image->pageView(p) != QByteArray(kEepromPageSize, char(0xA5)))
            std::abort(); // only the requested page may change
}

void checkWholeImage(const uint8_t* data, size_t size)
{
    auto image = std::make_unique<EepromImage>();
    for (std::size_t i = 0; size > 0 && i < image->bytes.size(); ++i)
        image->bytes[i] = data[i % size];

    auto project = std::make_unique<ProjectData>();
    ImageToProject(*image, *project);
    for (const IrCodeSlot& slot : project->IrCodeSlot)
        if (slot.CodeLength > kIrCodeBytes || slot.LockTime > 60 || slot.LearnMode > 4)
            std::abort();
    for (const MacroRecord& m : project->MacroRecord)
        for (int s = 0; s < kMacroSteps; ++s)
            if (m.Wait[static_cast<std::size_t>(s)] > 32 || m.IR1[static_cast<std::size_t>(s)] > 96 ||
                m.SRNextStep > 8)
                std::abort();

    // Whatever was read is a project the builder takes, and after two rounds
    // an image reads back into exactly the same image.
    auto rounds = std::make_unique<std::array<EepromImage, 3>>();
    for (EepromImage& next : *rounds) {
        if (!BuildEepromImage(*project, next))
            std::abort();
        ImageToProject(next, *project);
    }
    if (!((*rounds)[1] == (*rounds)[2]))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentPrompter* silent = [] {
        auto* p = new SilentPrompter;
        setPrompter(p);
        return p;
    }();
    (void)silent;
    checkDumpReply(data, size);
    checkWholeImage(data, size);
    return 0;
}

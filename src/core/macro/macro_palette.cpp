/*
 * Builds the palette's entry lists and decides what choosing and dropping an entry does.
 * paletteEntries gives each entry a text and an itemData. paletteChoice sorts a chosen entry by
 * the prefix of that text, and paletteDropValue and paletteDropMode turn the itemData into the
 * cell's value and the tile's mode. dropOnCell and dropOnDeleteTile choose the effect from the
 * source, the target's kind and whether the target shows a value. The prefixes written here
 * ("IRC", "Cmd", "DO", "Delay") are exactly the ones paletteChoice tests.
 */
#include "macro/macro_palette.h"

#include "base/cp1252.h"
#include "macro/step_choices.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {
namespace {

const char* const kFilterTexts[kPaletteFilterCount] = {"Alle", "IRCode senden", "UsrCmd senden", "Digital schalten",
                                                       "Wartezeiten"};

// The texts of the three digital output entries, for modes 0-2.
const char* const kDigitalEntries[3] = {"DO (Lo) Öffnen", "DO (Hi) Schliesen", "DO (Hi/Lo) Toggle"};

bool holds(int filter, int part)
{
    // Filter 0, "Alle", holds every part.
    return filter == 0 || filter == part;
}

} // namespace

QString paletteFilterText(int filter)
{
    if (filter < 0 || filter >= kPaletteFilterCount)
        return {};
    return QString::fromLatin1(kFilterTexts[filter]);
}

QList<PaletteEntry> paletteEntries(const ProjectData& data, int filter)
{
    QList<PaletteEntry> out;
    if (filter < 0 || filter >= kPaletteFilterCount)
        return out;
    if (holds(filter, 1))
        for (int n = 1; n <= kIrSlotCount; ++n) {
            const IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(n - 1)];
            // IR codes and user commands carry number - 1, so "IRC05" has itemData 4.
            out.append({QStringLiteral("IRC") + twoDigitNumber(n) + QLatin1Char(' ') +
                            fromCp1252(ShownFieldText(slot.ModelText) + ' ' + ShownFieldText(slot.FunctionText)),
                        n - 1});
        }
    if (holds(filter, 2))
        for (int n = 1; n <= kUserCommandCount; ++n)
            out.append({QStringLiteral("Cmd") + twoDigitNumber(n) + QLatin1Char(' ') +
                            fromCp1252(ShownFieldText(data.UserCommand.Description[static_cast<std::size_t>(n - 1)])),
                        n - 1});
    if (holds(filter, 3))
        for (int mode = 0; mode < 3; ++mode)
            out.append({QString::fromUtf8(kDigitalEntries[mode]), mode});
    if (holds(filter, 4))
        for (int code = 1; code <= kWaitCodeMax; ++code)
            out.append({QStringLiteral("Delay ") + WaitIndexText(static_cast<int16_t>(code)), code});
    return out;
}

PaletteChoice paletteChoice(const QString& entryText)
{
    PaletteChoice choice;
    if (entryText.startsWith(QLatin1String("IRC"))) {
        // The caption drops the three-letter prefix: "IRC05 TV Power" becomes "05 TV Power".
        choice = {TileKind::IrCode, PalettePicture::IrEmitter, entryText.mid(3).trimmed()};
    } else if (entryText.startsWith(QLatin1String("Cmd"))) {
        choice = {TileKind::UserCommand, PalettePicture::SerialPlug, entryText.mid(3).trimmed()};
    } else if (entryText.startsWith(QLatin1String("DO"))) {
        PalettePicture picture = PalettePicture::Unchanged;
        // "DO (Hi/Lo)" does not start with "DO (Hi)", since its eighth character is '/'. Each of
        // the three entries therefore gets its own bulb, and any other "DO" text leaves the
        // picture unchanged.
        if (entryText.startsWith(QLatin1String("DO (Lo)")))
            picture = PalettePicture::BulbOff;
        else if (entryText.startsWith(QLatin1String("DO (Hi)")))
            picture = PalettePicture::BulbOn;
        else if (entryText.startsWith(QLatin1String("DO (Hi/Lo)")))
            picture = PalettePicture::BulbToggle;
        // A digital caption keeps the whole text, prefix included.
        choice = {TileKind::DigitalOutput, picture, entryText.trimmed()};
    } else if (entryText.startsWith(QLatin1String("Delay"))) {
        // The five letters of "Delay" are cut, leaving the duration.
        choice = {TileKind::Wait, PalettePicture::Hourglass, entryText.mid(5).trimmed()};
    }
    return choice;
}

int paletteDropValue(TileKind kind, int itemData)
{
    // Waits already carry their code; other kinds carry value - 1. For example "Cmd02" with
    // itemData 1 writes 2, and digital mode 0 writes 1, which cellValueText shows as mode 0.
    return kind == TileKind::Wait ? itemData : itemData + 1;
}

int paletteDropMode(TileKind kind, int itemData)
{
    return kind == TileKind::DigitalOutput ? itemData : 0;
}

DropEffect dropOnCell(const TileSource& source, int target, TileKind paletteKind, bool targetShowsValue)
{
    if (!isGridCell(target))
        return DropEffect::Nothing;
    switch (source.kind) {
    case TileSource::Palette:
        // A target inside the grid never has kind None, so a palette tile with no chosen kind
        // fills nothing.
        return paletteKind == CellKind(target) ? DropEffect::Fill : DropEffect::Nothing;
    case TileSource::Delete:
        return DropEffect::Clear;
    case TileSource::Grid:
        // A drop on itself, or onto a tile of another kind, does nothing.
        if (!isGridCell(source.cell) || source.cell == target || CellKind(source.cell) != CellKind(target))
            return DropEffect::Nothing;
        // Whether the target shows a value is the caller's judgement; it decides between Exchange
        // and Move.
        return targetShowsValue ? DropEffect::Exchange : DropEffect::Move;
    }
    return DropEffect::Nothing;
}

DropEffect dropOnDeleteTile(const TileSource& source)
{
    // Only a tile from inside the grid is cleared; the palette tile or the delete tile dropped
    // here does nothing.
    return source.kind == TileSource::Grid && isGridCell(source.cell) ? DropEffect::Clear : DropEffect::Nothing;
}

} // namespace ordel

#include "ui/macros/macro_ex_fixture.h"

#include "model/text_helpers.h"

#include <QComboBox>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST_F(MacroExTest, ThePaletteOpensWithEverythingAndTheFirstIrCodeChosen)
{
    frmMacroEx& w = open();
    EXPECT_EQ(w.cmbFilter->count(), 5);
    EXPECT_EQ(w.cmbFilter->currentText(), QStringLiteral("Alle"));
    ASSERT_EQ(w.List1->count(), 178);
    EXPECT_EQ(w.List1->currentRow(), 0);
    EXPECT_EQ(w.paletteKind(), TileKind::IrCode);
    EXPECT_EQ(w.IconTbnAdd->Picture().cacheKey(), w.Image5[0].cacheKey());
    EXPECT_EQ(w.IconTbnAdd->Text(), QStringLiteral("01"));
    EXPECT_TRUE(w.tileDraggable(w.IconTbnAdd));
    // The delete tile is ready from the start.
    EXPECT_EQ(w.IconTbnDel->Text(), QString::fromUtf8("Löschen"));
    EXPECT_EQ(w.IconTbnDel->Picture().cacheKey(), w.Image4.cacheKey());
    EXPECT_TRUE(w.tileDraggable(w.IconTbnDel));
}

TEST_F(MacroExTest, TheFilterChoosesWhatThePaletteHolds)
{
    frmMacroEx& w = open();
    const struct {
        int filter;
        int count;
        QString entry;       // chosen with the mouse
        TileKind kind;
        std::size_t picture; // of Image5, 5 for the hourglass
        QString caption;
    } cases[] = {
        {4, 31, QStringLiteral("Delay ") + WaitIndexText(5), TileKind::Wait, 5, WaitIndexText(5).trimmed()},
        {3, 3, QStringLiteral("DO (Hi) Schliesen"), TileKind::DigitalOutput, 3, QStringLiteral("DO (Hi) Schliesen")},
        {2, 48, QStringLiteral("Cmd02 Beamer an"), TileKind::UserCommand, 1, QStringLiteral("02 Beamer an")},
        {1, 96, QStringLiteral("IRC03 TV Power"), TileKind::IrCode, 0, QStringLiteral("03 TV Power")},
    };
    for (const auto& c : cases) {
        chooseValue(w.cmbFilter, c.filter);
        ASSERT_EQ(w.List1->count(), c.count) << c.filter;
        EXPECT_EQ(w.List1->currentRow(), 0) << c.filter;
        choosePaletteEntry(c.entry);
        EXPECT_EQ(w.paletteKind(), c.kind) << c.filter;
        const QPixmap& picture = c.picture < 5 ? w.Image5[c.picture] : w.img[18];
        EXPECT_EQ(w.IconTbnAdd->Picture().cacheKey(), picture.cacheKey()) << c.filter;
        EXPECT_EQ(w.IconTbnAdd->Text(), c.caption) << c.filter;
        EXPECT_EQ(w.dragIcon(w.IconTbnAdd).cacheKey(), picture.cacheKey()) << c.filter;
    }
    // The wait filter chooses code 1 at once; the grid is not touched.
    const ProjectData before = data();
    chooseValue(w.cmbFilter, 4);
    EXPECT_EQ(w.IconTbnAdd->Text(), WaitIndexText(1).trimmed());
    EXPECT_EQ(w.IconTbnAdd->Picture().cacheKey(), w.img[18].cacheKey());
    EXPECT_TRUE(data() == before);
    // A choice flashes the palette tile. The flash may be over before the
    // click returns when the process is held, so the tile's changes are
    // recorded as they come.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.IconTbnAdd->Selected(); }, 5000)); // the filter's own flash
    QList<bool> flash;
    QObject flashWatch;
    QObject::connect(w.IconTbnAdd, &IconTbn::PropertyChanged, &flashWatch, [&](const QString& name) {
        if (name == QLatin1String("Selected"))
            flash << w.IconTbnAdd->Selected();
    });
    choosePaletteEntry(QStringLiteral("Delay ") + WaitIndexText(2));
    EXPECT_TRUE(QTest::qWaitFor([&flash] { return flash.size() >= 2; }, 5000));
    EXPECT_EQ(flash, (QList<bool>{true, false}));
}

TEST_F(MacroExTest, PaletteEntriesFillOnlyTilesOfTheirKind)
{
    macro(0).IR1[1] = 9; // step 2 holds a value already
    frmMacroEx& w = open();
    const struct {
        QString entry;
        int cell;
        StepField field;
        int stored;
        QString text;
        std::size_t picture; // of img
    } cases[] = {
        {QStringLiteral("IRC05  "), 0, StepField::IR1, 5, QStringLiteral("IRC05  "), 0},
        {QStringLiteral("IRC03 TV Power"), 11, StepField::IR1, 3, QStringLiteral("IRC03 TV Power"), 0},
        {QStringLiteral("IRC96  "), 3, StepField::IR4, 96, QStringLiteral("IRC96  "), 3},
        {QStringLiteral("Cmd40 Licht"), 5, StepField::COM2, 40, QStringLiteral("Cmd40 Licht"), 5},
        {QStringLiteral("DO (Hi) Schliesen"), 7, StepField::DO2, 2, QStringLiteral("On (High)"), 11},
        {QStringLiteral("DO (Hi/Lo) Toggle"), 9, StepField::DO4, 3, QStringLiteral("Toggle (Lo/Hi)"), 17},
        {QString::fromUtf8("DO (Lo) Öffnen"), 6, StepField::DO1, 1, QStringLiteral("Off (Low)"), 6},
        {QStringLiteral("Delay ") + WaitIndexText(5), 10, StepField::Wait, 5,
         QStringLiteral("Delay ") + WaitIndexText(5), 18},
        {QStringLiteral("Delay ") + WaitIndexText(31), 87, StepField::Wait, 31,
         QStringLiteral("Delay ") + WaitIndexText(31), 18},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dropEntry(c.entry, c.cell)) << c.entry.toStdString();
        EXPECT_EQ(stepValue(data(), 0, cellStep(c.cell), c.field), c.stored) << c.cell;
        EXPECT_EQ(tile(c.cell)->Text(), c.text) << c.cell;
        EXPECT_EQ(tile(c.cell)->Picture().cacheKey(), w.img[c.picture].cacheKey()) << c.cell;
        EXPECT_TRUE(w.tileDraggable(tile(c.cell))) << c.cell;
        EXPECT_EQ(w.dragIcon(tile(c.cell)).cacheKey(), w.img[c.picture].cacheKey()) << c.cell;
    }
    EXPECT_TRUE(state->ProjectModified);

    // Drawn anew, the wait shows the same text.
    clickAt(w.optMode[0]);
    EXPECT_EQ(tile(10)->Text(), QStringLiteral("Delay ") + WaitIndexText(5));

    // Tiles of another kind refuse the entry.
    const ProjectData before = data();
    const std::pair<QString, int> refused[] = {{QStringLiteral("IRC05  "), 4},
                                               {QStringLiteral("Cmd02 Beamer an"), 0},
                                               {QStringLiteral("DO (Hi) Schliesen"), 10},
                                               {QStringLiteral("Delay ") + WaitIndexText(3), 6}};
    for (const auto& [entry, cell] : refused) {
        const QString shown = tile(cell)->Text();
        EXPECT_FALSE(dropEntry(entry, cell)) << cell;
        EXPECT_EQ(tile(cell)->Text(), shown) << cell;
    }
    EXPECT_TRUE(data() == before);
}

TEST_F(MacroExTest, ADragCarriesTheTileAndItsPicture)
{
    macro(0).IR1[0] = 5;
    frmMacroEx& w = open();
    ASSERT_TRUE(drag(tile(0), nullptr));
    EXPECT_EQ(dragFormats, QStringList{QString::fromLatin1(kTileMimeType)});
    EXPECT_EQ(dragPixmap.toImage(), w.img[0].toImage());
    ASSERT_TRUE(drag(w.IconTbnDel, nullptr));
    EXPECT_EQ(dragPixmap.toImage(), w.Image4.toImage());
    // A drag that ends nowhere changes nothing.
    EXPECT_EQ(macro(0).IR1[0], 5);
    EXPECT_FALSE(state->ProjectModified);
    // Empty tiles and a press without a move start no drag.
    EXPECT_FALSE(drag(tile(1), tile(0)));
    const int before = drags;
    clickAt(tile(0));
    EXPECT_EQ(drags, before);
}

TEST_F(MacroExTest, GridTilesMoveAndExchangeWithinTheirKind)
{
    MacroRecord& m = macro(0);
    m.IR1[0] = 5;
    m.IR2[0] = 9;
    m.COM1[0] = 2;
    m.DO3[0] = 2;
    m.Wait[2] = 4;
    frmMacroEx& w = open();
    const QString text0 = tile(0)->Text();
    const QString text1 = tile(1)->Text();

    // Onto an empty tile of another step: a move.
    ASSERT_TRUE(drag(tile(0), tile(14)));
    EXPECT_TRUE(dropTaken);
    EXPECT_EQ(m.IR1[0], 0);
    EXPECT_EQ(m.IR4[1], 5);
    EXPECT_TRUE(tile(0)->Text().isEmpty());
    EXPECT_EQ(tile(0)->Picture().cacheKey(), w.img2[0].cacheKey());
    EXPECT_FALSE(w.tileDraggable(tile(0)));
    EXPECT_EQ(tile(14)->Text(), text0);
    EXPECT_EQ(tile(14)->Picture().cacheKey(), w.img[3].cacheKey());
    EXPECT_TRUE(w.tileDraggable(tile(14)));

    // Onto a filled tile: an exchange of values and texts.
    ASSERT_TRUE(drag(tile(14), tile(1)));
    EXPECT_EQ(m.IR4[1], 9);
    EXPECT_EQ(m.IR2[0], 5);
    EXPECT_EQ(tile(1)->Text(), text0);
    EXPECT_EQ(tile(14)->Text(), text1);
    EXPECT_TRUE(w.tileDraggable(tile(14)) && w.tileDraggable(tile(1)));

    // A digital output keeps its action when it moves.
    ASSERT_TRUE(drag(tile(8), tile(61)));
    EXPECT_EQ(m.DO3[0], 0);
    EXPECT_EQ(m.DO1[5], 2);
    EXPECT_EQ(tile(61)->Text(), QStringLiteral("On (High)"));
    EXPECT_EQ(tile(61)->Picture().cacheKey(), w.img[10].cacheKey());

    // Other kinds, and a tile onto itself, refuse.
    const ProjectData before = data();
    const std::pair<int, int> refused[] = {{1, 4}, {4, 6}, {32, 0}, {61, 32}, {1, 1}};
    for (const auto& [from, to] : refused)
        EXPECT_TRUE(drag(tile(from), tile(to)) && !dropTaken) << from << " onto " << to;
    EXPECT_TRUE(data() == before);
}

TEST_F(MacroExTest, AForeignValueIsNeverCarriedIntoAnotherField)
{
    MacroRecord& m = macro(0);
    m.COM1[0] = 12;
    m.COM2[0] = 60; // as a foreign file may hold it: its tile shows empty
    m.IR1[1] = 2;
    m.IR3[1] = 150;
    frmMacroEx& w = open();
    ASSERT_TRUE(tile(5)->Text().isEmpty());

    ASSERT_TRUE(drag(tile(4), tile(5)));
    EXPECT_EQ(m.COM2[0], 12);
    EXPECT_EQ(m.COM1[0], 0);
    ASSERT_TRUE(drag(tile(11), tile(13)));
    EXPECT_EQ(m.IR3[1], 2);
    EXPECT_EQ(m.IR1[1], 0);
    clickAt(w.optMode[0]);
    EXPECT_EQ(tile(5)->Text(), QStringLiteral("12 "));
    EXPECT_TRUE(tile(4)->Text().isEmpty());
}

TEST_F(MacroExTest, TheDeleteTileEmptiesTiles)
{
    MacroRecord& m = macro(0);
    m.DO3[0] = 3;
    m.Wait[1] = 6;
    m.IR1[2] = 200; // foreign, its tile shows empty
    frmMacroEx& w = open();

    // A tile dragged onto the delete tile.
    ASSERT_TRUE(drag(tile(8), w.IconTbnDel));
    EXPECT_TRUE(dropTaken);
    EXPECT_EQ(m.DO3[0], 0);
    EXPECT_TRUE(tile(8)->Text().isEmpty());
    EXPECT_FALSE(w.tileDraggable(tile(8)));

    // The delete tile dragged onto tiles, filled or empty.
    ASSERT_TRUE(drag(w.IconTbnDel, tile(21)));
    EXPECT_EQ(m.Wait[1], 0);
    EXPECT_EQ(tile(21)->Picture().cacheKey(), w.img2[10].cacheKey());
    ASSERT_TRUE(drag(w.IconTbnDel, tile(22)));
    EXPECT_EQ(m.IR1[2], 0);

    // The palette tile and the delete tile itself are no values.
    const ProjectData before = data();
    EXPECT_TRUE(drag(w.IconTbnAdd, w.IconTbnDel) && !dropTaken);
    EXPECT_TRUE(drag(w.IconTbnDel, w.IconTbnDel) && !dropTaken);
    EXPECT_TRUE(drag(w.IconTbnDel, w.IconTbnAdd) && !dropTaken);
    EXPECT_TRUE(data() == before);
}

TEST_F(MacroExTest, DropsFromElsewhereDoNothing)
{
    macro(0).IR1[0] = 5;
    frmMacroEx& w = open();
    const ProjectData before = data();

    // Another window's tile, plain text and the right type without a key.
    std::unique_ptr<QMimeData> otherWindow(tileDragData(newTileWindowKey(), QStringLiteral("IconTbnDel")));
    QMimeData text;
    text.setText(QStringLiteral("IconTbnDel"));
    QMimeData bare;
    bare.setData(QString::fromLatin1(kTileMimeType), "\nIconTbnDel");
    for (const QMimeData* mime : {static_cast<const QMimeData*>(otherWindow.get()), static_cast<const QMimeData*>(&text),
                                  static_cast<const QMimeData*>(&bare)}) {
        EXPECT_FALSE(dropAt(tile(0), mime));
        EXPECT_FALSE(dropAt(w.IconTbnDel, mime));
    }
    EXPECT_TRUE(data() == before);
    EXPECT_EQ(tile(0)->Text(), QStringLiteral("5  "));

    // Drops beside the tiles land nowhere.
    ASSERT_TRUE(drag(tile(0), w.lblSequence));
    EXPECT_FALSE(dropTaken);
    ASSERT_TRUE(drag(tile(0), w.List1));
    EXPECT_FALSE(dropTaken);
    EXPECT_TRUE(data() == before);
}

TEST_F(MacroExTest, AWindowClosedDuringADragGoesWhenTheDragHasEnded)
{
    macro(0).IR1[0] = 5;
    open();
    bool stayedDuringDrag = false;
    editor->runDrag = [&](QDrag* drag) {
        // The drag's own loop is still running here.
        editor->close();
        stayedDuringDrag = editor && editor->isVisible();
        drag->deleteLater();
    };
    const QPoint start = tile(0)->rect().center();
    pressAt(tile(0), start);
    moveTo(tile(0), start + QPoint(QApplication::startDragDistance() + 6, 3));
    EXPECT_TRUE(stayedDuringDrag);
    EXPECT_TRUE(QTest::qWaitFor([this] { return editor.isNull(); }, 2000));

    // Let go of the button somewhere else.
    QWidget elsewhere;
    releaseAt(&elsewhere);
}

} // namespace

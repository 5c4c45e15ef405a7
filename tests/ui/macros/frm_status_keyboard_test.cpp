#include "status_editor_fixture.h"

#include "base/colour_contrast.h"
#include "controls/shape_rect.h"
#include "controls/held_key_gate.h"
#include "support/held_key.h"

#include <QAccessible>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

using namespace ordel;
using namespace ordel::test;

namespace {

using StatusKeyboard = StatusEditorTest;

QAccessibleInterface* statusA11y(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

// What assistive technology reads as the grid's description.
std::string gridDescription(frmStatus& w)
{
    QAccessibleInterface* grid = statusA11y(w.picStatus);
    return grid ? grid->text(QAccessible::Description).toStdString() : std::string("(no interface)");
}

// The tool chosen, as the window shows it (the red frame) and as it tells
// assistive technology (the checked tool).
void expectChosenTool(frmStatus& w, int tool)
{
    EXPECT_EQ(w.tool(), tool);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(w.shpSel[i]->isVisible(), k == tool) << k;
        QAccessibleInterface* a = statusA11y(w.lblInfo[i]);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->state().checkable) << k;
        EXPECT_EQ(bool(a->state().checked), k == tool) << k;
    }
}

TEST_F(StatusKeyboard, TabReachesEachToolAndSpaceChoosesIt)
{
    frmStatus& w = open();
    ASSERT_TRUE(tabTo(w.Command2));
    // Behind "Neutral" and before "ToolTip", in the order they stand.
    for (QWidget* next : {static_cast<QWidget*>(w.lblInfo[0]), static_cast<QWidget*>(w.lblInfo[1]),
                          static_cast<QWidget*>(w.lblInfo[2]), static_cast<QWidget*>(w.chkTip)}) {
        keyTo(&w, Qt::Key_Tab);
        ASSERT_EQ(w.focusWidget(), next) << next->objectName().toStdString();
    }
    for (int tool : {2, 1, 0}) {
        keyTo(&w, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(w.focusWidget(), w.lblInfo[static_cast<std::size_t>(tool)]);
        keyTo(&w, Qt::Key_Space);
        expectChosenTool(w, tool);
    }
    // Choosing writes no cell.
    EXPECT_EQ(cellDifferences(w.statusMatrix(), StatusMatrix{}), "");
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(StatusKeyboard, AToolChosenFromTheKeyboardIsWrittenByTheGridsKey)
{
    struct Case {
        const char* name;
        int tool;
        uint8_t before;
        int32_t mask;
        int32_t value;
        QColor fill;
    };
    const Case cases[] = {
        {"setzen sets the bit", 1, kStatusNeutral, 1 << 3, 1 << 3, QColor(0, 200, 0)},
        {"loeschen clears a set bit", 2, kStatusSet, 1 << 3, 0, QColor(200, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setCellWords(data(), {3, 2, c.before});
        frmStatus& w = open();
        ASSERT_TRUE(tabTo(w.lblInfo[static_cast<std::size_t>(c.tool)]));
        keyTo(&w, Qt::Key_Space);
        // On round to the grid, then to macro 3, status bit 4.
        ASSERT_TRUE(tabTo(w.picStatus));
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            keyTo(&w, key);
        keyTo(&w, Qt::Key_Space);

        EXPECT_EQ(cell(3, 2), c.tool);
        EXPECT_EQ(data().MacroRecord[2].SRMask, c.mask);
        EXPECT_EQ(data().MacroRecord[2].SRValue, c.value);
        EXPECT_TRUE(state->ProjectModified);
        EXPECT_EQ(w.picStatus->image().pixelColor(cellPoint(3, 2)), c.fill);
        TearDown();
    }
}

TEST_F(StatusKeyboard, ClickingAToolLeavesTheKeysWithTheGrid)
{
    frmStatus& w = open();
    clickAt(w.lblInfo[1]);
    EXPECT_EQ(w.focusWidget(), w.picStatus);
    keyTo(&w, Qt::Key_Space);
    EXPECT_EQ(cell(0, 0), kStatusSet);
}

// The cursor's cell is described as the pointer's is: the line below the
// grid and the grid's description for assistive technology.
TEST_F(StatusKeyboard, TheCursorsCellIsDescribedAsThePointersIs)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        Qt::KeyboardModifiers modifiers;
        QPoint cell;
    };
    const Case cases[] = {
        {"arrows", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, {}, {2, 1}},
        {"back to the start", {Qt::Key_Down, Qt::Key_Up}, {}, {0, 0}},
        {"an edge", {Qt::Key_Left}, {}, {0, 0}},
        {"writing with Shift", {Qt::Key_Down, Qt::Key_Down}, Qt::ShiftModifier, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        data().MacroRecord[0].Name = "Alles aus";
        data().MacroRecord[2].Name = " Kino ";
        data().MacroRecord[31].Name = "Nacht";
        frmStatus& w = open();
        // What the pointer shows over the cell, then over another one. It
        // comes from elsewhere: a move to where the pointer already is (an
        // earlier case may have left it there) is no move.
        moveTo(w.picStatus, cellPoint(30, 30));
        moveTo(w.picStatus, cellPoint(c.cell.x(), c.cell.y()));
        const std::string hover = w.hoverText().toStdString();
        const std::string line = w.lblSelInfo->text().toStdString();
        ASSERT_FALSE(line.empty());
        moveTo(w.picStatus, cellPoint(31, 31));
        ASSERT_NE(w.lblSelInfo->text().toStdString(), line);

        for (Qt::Key key : c.keys)
            keyTo(&w, key, c.modifiers);
        ASSERT_EQ(w.cursorCell(), c.cell);
        EXPECT_EQ(w.hoverText().toStdString(), hover);
        EXPECT_EQ(w.lblSelInfo->text().toStdString(), line);
        // The description adds the cell's state, neutral in every case.
        EXPECT_EQ(gridDescription(w), line + ", neutral");
        TearDown();
    }
}

// The grid tells assistive technology what the cursor's cell holds, which
// the eye takes from its colour, in the user's language.
TEST_F(StatusKeyboard, TheGridTellsTheStateOfTheCursorsCell)
{
    struct Case {
        int16_t languageId;
        const char* neutral;
        const char* set;
        const char* cleared;
    };
    const Case cases[] = {
        {0, "neutral", "gesetzt", "gelöscht"},
        {2, "neutral", "set", "cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        SetUp();
        setLanguageId(c.languageId);
        data().MacroRecord[0].Name = "Kino";
        data().MacroRecord[2].Name = "Nacht";
        setCellWords(data(), {1, 0, kStatusSet});
        setCellWords(data(), {2, 0, kStatusClear});
        frmStatus& w = open();
        // The cursor starts on macro 1, status 1.
        EXPECT_EQ(gridDescription(w), std::string("Macro: 1. Kino         Status: 1. Kino, ") + c.neutral);
        keyTo(&w, Qt::Key_Right);
        EXPECT_EQ(gridDescription(w), std::string("Macro: 1. Kino         Status: 2., ") + c.set);
        keyTo(&w, Qt::Key_Right);
        EXPECT_EQ(gridDescription(w), std::string("Macro: 1. Kino         Status: 3. Nacht, ") + c.cleared);
        keyTo(&w, Qt::Key_Right);
        EXPECT_EQ(gridDescription(w), std::string("Macro: 1. Kino         Status: 4., ") + c.neutral);
        // The line below the grid stays as the pointer shows it.
        EXPECT_EQ(w.lblSelInfo->text().toStdString(), "Macro: 1. Kino         Status: 4. ");
        TearDown();
    }
}

// Writing the cursor's cell, by key or by click, with each tool: the
// description follows at once.
TEST_F(StatusKeyboard, TheGridsDescriptionFollowsAWrittenCell)
{
    struct Case {
        const char* name;
        int tool;
        uint8_t before;
        bool click;
        const char* said;
    };
    const Case cases[] = {
        {"setzen by key", 1, kStatusNeutral, false, "gesetzt"},
        {"loeschen by key", 2, kStatusSet, false, "gelöscht"},
        {"neutral by key", 0, kStatusClear, false, "neutral"},
        {"setzen by click", 1, kStatusClear, true, "gesetzt"},
        {"loeschen by click", 2, kStatusNeutral, true, "gelöscht"},
        {"neutral by click", 0, kStatusSet, true, "neutral"},
    };
    const char* saidBefore[] = {"neutral", "gesetzt", "gelöscht"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        data().MacroRecord[1].Name = "Kino";
        data().MacroRecord[2].Name = "Nacht";
        setCellWords(data(), {2, 1, c.before});
        frmStatus& w = open();
        clickAt(w.lblInfo[static_cast<std::size_t>(c.tool)]);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            keyTo(&w, key);
        const std::string line = "Macro: 2. Kino         Status: 3. Nacht, ";
        ASSERT_EQ(gridDescription(w), line + saidBefore[c.before]);
        if (c.click)
            clickAt(w.picStatus, cellPoint(2, 1));
        else
            keyTo(&w, Qt::Key_Space);
        ASSERT_EQ(cell(2, 1), c.tool);
        EXPECT_EQ(gridDescription(w), line + c.said);
        TearDown();
    }
}

// "Standard" and "Neutral" rewrite every cell, the cursor's among them.
TEST_F(StatusKeyboard, TheGridsDescriptionFollowsStandardAndNeutral)
{
    frmStatus& w = open();
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.Command1);
    // Macro 1 sets status bit 1, where the cursor stands.
    ASSERT_EQ(cell(0, 0), kStatusSet);
    EXPECT_EQ(gridDescription(w), "Macro: 1.          Status: 1., gesetzt");
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.Command2);
    ASSERT_EQ(cell(0, 0), kStatusNeutral);
    EXPECT_EQ(gridDescription(w), "Macro: 1.          Status: 1., neutral");
}

RgbColour rgbOfPixel(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

// A tool with the keyboard's focus shows it in an ink that contrasts at
// least 3:1 with the tool's fill; the mouse never shows it.
TEST_F(StatusKeyboard, AFocusedToolShowsItInAnInkThatStandsOutFromItsFill)
{
    struct Case {
        const char* name;
        int tool;
        QColor fill;
    };
    const Case cases[] = {
        {"neutral", 0, QColor(255, 255, 255)},
        {"setzen", 1, QColor(0, 192, 0)},
        {"loeschen", 2, QColor(192, 0, 0)},
    };
    frmStatus& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceLabel* tool = w.lblInfo[static_cast<std::size_t>(c.tool)];
        ASSERT_TRUE(tabTo(w.picStatus));
        // A click chooses the tool and leaves it as it looked.
        clickAt(tool);
        ASSERT_FALSE(tool->hasFocus());
        const QImage plain = tool->grab().toImage();
        ASSERT_EQ(plain.pixelColor(0, 0), c.fill);

        ASSERT_TRUE(tabTo(tool));
        ASSERT_TRUE(tool->hasFocus());
        const QImage focused = tool->grab().toImage();
        ASSERT_EQ(focused.size(), plain.size());
        int changed = 0;
        double weakest = 21;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++changed;
                weakest = std::min(weakest, contrastRatio(rgbOfPixel(focused.pixelColor(x, y)), rgbOfPixel(c.fill)));
            }
        }
        // A frame round the tool, not a speck.
        EXPECT_GE(changed, tool->width() + tool->height());
        EXPECT_GE(weakest, 3.0);

        // Gone again once the focus moves on.
        keyTo(&w, Qt::Key_Tab);
        ASSERT_FALSE(tool->hasFocus());
        EXPECT_TRUE(tool->grab().toImage() == plain);
    }
}

TEST_F(StatusKeyboard, ToolsTellTheirNamesAndWhichIsChosen)
{
    frmStatus& w = open();
    const char* names[] = {"neutral", "setzen", "löschen"};
    for (std::size_t i = 0; i < 3; ++i) {
        QAccessibleInterface* a = statusA11y(w.lblInfo[i]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_EQ(a->role(), QAccessible::RadioButton);
        EXPECT_TRUE(a->state().focusable);
    }
    expectChosenTool(w, 0);
    clickAt(w.lblInfo[2]);
    expectChosenTool(w, 2);

    // A screen reader chooses a tool by its press action.
    QAccessibleActionInterface* action = statusA11y(w.lblInfo[1])->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    expectChosenTool(w, 1);
}

} // namespace

// A key held on "Neutral" asks once, as it comes up: the question stays up,
// unanswered, and the grid keeps its cells, however the keys reach the
// program.
TEST_F(StatusKeyboard, AHeldKeyOnNeutralLeavesItsQuestionUnanswered)
{
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(k.name) + ", " + keyPathName(path));
            HeldKeyGate::instance().forgetKeys();
            setCellWords(data(), {7, 3, kStatusClear});
            setCellWords(data(), {2, 5, kStatusSet});
            frmStatus& w = open();
            const StatusMatrix before = w.statusMatrix();
            ASSERT_TRUE(tabTo(w.Command2));

            const SeenWindow asked = playOnAskingButton(w.Command2, held(k, 30), path, [&] {
                EXPECT_EQ(cellDifferences(w.statusMatrix(), before), "") << "while asking";
            });
            EXPECT_TRUE(asked.open);
            EXPECT_EQ(asked.text.toStdString(), "Alles Neutral setzen ?");
            EXPECT_EQ(cellDifferences(w.statusMatrix(), before), "");
            EXPECT_EQ(cell(7, 3), kStatusClear);
            EXPECT_FALSE(state->ProjectModified);
            EXPECT_TRUE(prompter.messages.isEmpty()) << "the real question box asked";
            delete window.data();
        }
    }
}

// A key that is down as "Neutral" asks never answers the question: it stays
// up, unanswered, and the grid keeps its cells. Each key's next press, after
// the question has closed, asks again.
TEST_F(StatusKeyboard, AKeyDownAsNeutralAsksNeverAnswersTheQuestion)
{
    for (KeyPath path : kKeyPaths) {
        for (const KeyDownScript& script : kKeyDownAsAWindowOpens) {
            for (const PressKey& k : kPressKeys) {
                SCOPED_TRACE(std::string(script.name) + ", " + k.name + ", " + keyPathName(path));
                HeldKeyGate::instance().forgetKeys();
                setCellWords(data(), {7, 3, kStatusClear});
                frmStatus& w = open();
                const StatusMatrix before = w.statusMatrix();
                ASSERT_TRUE(tabTo(w.Command2));
                std::vector<SeenWindow> seen;
                {
                    RealQuestionBoxes boxes(&w);
                    EXPECT_TRUE(playScriptThenInspect(script.steps(k), path, [&](QWidget* modal) {
                        seen.push_back(seenWindow(modal));
                        EXPECT_EQ(cellDifferences(w.statusMatrix(), before), "") << "while asking";
                    }));
                }
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_TRUE(seen[0].open);
                EXPECT_EQ(seen[0].text.toStdString(), "Alles Neutral setzen ?");
                EXPECT_EQ(cellDifferences(w.statusMatrix(), before), "");
                EXPECT_FALSE(state->ProjectModified);

                // Every key is up again: a tap of either key asks.
                for (const PressKey& next : {k, otherPressKey(k)}) {
                    const SeenWindow again = playOnAskingButton(w.Command2, tapped(next), path);
                    EXPECT_TRUE(again.open) << "a tap of " << next.name << " afterwards asks";
                    EXPECT_EQ(again.text.toStdString(), "Alles Neutral setzen ?");
                }
                delete window.data();
            }
        }
    }
}

// A key that goes down once the question is up is the question's: a tap,
// and a second press soon after, asks, and the second press answers as the
// box's default does (Yes: the grid goes neutral). Once the key is up, its
// next tap on "Neutral" asks again.
TEST_F(StatusKeyboard, APressAfterTheQuestionOpenedIsTheQuestions)
{
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(k.name) + ", " + keyPathName(path));
            HeldKeyGate::instance().forgetKeys();
            setCellWords(data(), {7, 3, kStatusClear});
            frmStatus& w = open();
            ASSERT_TRUE(tabTo(w.Command2));
            std::vector<SeenWindow> seen;
            {
                RealQuestionBoxes boxes(&w);
                EXPECT_TRUE(playScriptThenInspect(tapped(k) + KeyScript{timePasses()} + held(k, 30), path,
                                                  [&](QWidget* modal) { seen.push_back(seenWindow(modal)); }));
            }
            EXPECT_TRUE(seen.empty() || !seen[0].open) << "left up: " << seen[0].text.toStdString();
            EXPECT_EQ(cell(7, 3), kStatusNeutral);
            EXPECT_TRUE(state->ProjectModified);

            const SeenWindow again = playOnAskingButton(w.Command2, tapped(k), path);
            EXPECT_TRUE(again.open) << "the next tap asks";
            EXPECT_EQ(again.text.toStdString(), "Alles Neutral setzen ?");
            delete window.data();
        }
    }
}

// A key let go while another program had the keyboard is up once the
// program has it back: the next tap on "Neutral" asks.
TEST_F(StatusKeyboard, AKeyLetGoInAnotherProgramAsksWithItsNextTap)
{
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(k.name) + ", " + keyPathName(path));
            HeldKeyGate::instance().forgetKeys();
            frmStatus& w = open();
            ASSERT_TRUE(tabTo(w.Command2));
            // Down on "Neutral"; another program takes the keyboard, and the
            // key comes up there; the keyboard comes back.
            const KeyScript away = {down(k), timePasses(), act([&] {
                                        w.Command2->clearFocus();
                                        HeldKeyGate::instance().keysDownAsFocusMoves({}, nullptr);
                                        w.Command2->setFocus(Qt::ActiveWindowFocusReason);
                                    })};
            const SeenWindow asked = playOnAskingButton(w.Command2, away + tapped(k), path);
            EXPECT_TRUE(asked.open);
            EXPECT_EQ(asked.text.toStdString(), "Alles Neutral setzen ?");
            delete window.data();
        }
    }
}

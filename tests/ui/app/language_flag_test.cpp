#include "main_window_fixture.h"

#include "base/colour_contrast.h"
#include "controls/menu_picture.h"
#include "controls/held_key_gate.h"
#include "support/held_key.h"
#include "support/window_input.h"
#include "text/language_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <vector>

using namespace ordel;
using namespace ordel::test;

namespace {

class LanguageFlag : public MainWindowTest {
protected:
    // The window as the program starts it, with the language file and no
    // key down, for each round of a case.
    frmMain& freshWindow()
    {
        SetUp();
        HeldKeyGate::instance().forgetKeys();
        writeLanguageFile();
        return startedWindow();
    }

    // The flag's menu, opened from the keyboard, with its second entry
    // (English) marked.
    static void markSecondLanguage(frmMain& w)
    {
        QMenu* menu = w.ui.mnuLanguage;
        ASSERT_TRUE(tabTo(w.ui.imgFlag));
        keyTo(&w, Qt::Key_Space);
        ASSERT_TRUE(menu->isVisible());
        keyTo(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), w.ui.mnuLanguageList[1]);
    }
};

QAccessibleInterface* a11y(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

bool menuOpenToAssistiveTechnology(QWidget* flag)
{
    QAccessibleInterface* a = a11y(flag);
    return a && a->state().expanded && !a->state().collapsed;
}

TEST_F(LanguageFlag, TabReachesItBehindTheHelpButtonAndItSaysWhatItDoes)
{
    frmMain& w = startedWindow();
    ASSERT_TRUE(tabTo(w.ui.CmdHelp));
    keyTo(&w, Qt::Key_Tab);
    ASSERT_EQ(w.focusWidget(), w.ui.imgFlag);
    keyTo(&w, Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.ui.cmdSearchCom);
    keyTo(&w, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.focusWidget(), w.ui.imgFlag);

    QAccessibleInterface* a = a11y(w.ui.imgFlag);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Sprache wählen / Choose language");
    EXPECT_EQ(a->role(), QAccessible::ButtonMenu);
    EXPECT_TRUE(a->state().focusable);
    EXPECT_TRUE(a->state().focused);
    EXPECT_TRUE(a->state().hasPopup);
    EXPECT_FALSE(menuOpenToAssistiveTechnology(w.ui.imgFlag));
    // The tooltip stays the window's own.
    EXPECT_EQ(w.ui.imgFlag->toolTip(), QStringLiteral("Spache/Language"));
}

struct KeyCase {
    const char* name;
    Qt::Key open;
    int repeats; // of the opening key, held down
    std::vector<Qt::Key> inMenu;
    QString chosenId; // empty: nothing chosen
};

class LanguageFlagKeys : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> { };

// The keys open the menu below the flag with its first entry marked; the
// arrows and Return choose a language as a click on it does, Escape closes
// the menu and leaves the focus on the flag. A held key opens the menu once,
// as it comes up, and chooses nothing.
TEST_P(LanguageFlagKeys, OpenTheMenuAndChooseALanguage)
{
    const KeyCase& c = GetParam();
    writeLanguageFile();
    frmMain& w = startedWindow();
    QMenu* menu = w.ui.mnuLanguage;
    QWidget* flag = w.ui.imgFlag;
    ASSERT_TRUE(tabTo(flag));
    // The notice, then "No" to the quit question.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};

    if (c.repeats > 0)
        holdKeyTo(&w, c.open, c.repeats);
    else
        keyTo(&w, c.open);

    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_EQ(menu->geometry().top(), flag->mapToGlobal(QPoint(0, flag->height())).y());
    EXPECT_EQ(menu->activeAction(), w.ui.mnuLanguageList[0]);
    EXPECT_TRUE(menuOpenToAssistiveTechnology(flag));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // Assistive technology learns the entries as menu items named by their
    // languages.
    QAccessibleInterface* list = a11y(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PopupMenu);
    const QStringList languages = {QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Français"),
                                   QStringLiteral("Italiano"), QStringLiteral("Español")};
    ASSERT_EQ(list->childCount(), int(languages.size()));
    for (int k = 0; k < list->childCount(); ++k) {
        EXPECT_EQ(list->child(k)->role(), QAccessible::MenuItem) << k;
        EXPECT_EQ(list->child(k)->text(QAccessible::Name), languages[k]) << k;
    }

    for (Qt::Key key : c.inMenu)
        keyTo(menu, key);

    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menuOpenToAssistiveTechnology(flag));
    if (c.chosenId.isEmpty()) {
        EXPECT_TRUE(prompter.messages.isEmpty());
        EXPECT_FALSE(hasSetting(QStringLiteral("Language/ID")));
        EXPECT_EQ(w.focusWidget(), flag);
        return;
    }
    // As a click on the entry: the notice, the stored choice, the quit
    // question.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Spache/Language"));
    EXPECT_EQ(prompter.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(setting(QStringLiteral("Language/ID")), c.chosenId);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFlagKeys,
    ::testing::Values(KeyCase{"SpaceDownReturn", Qt::Key_Space, 0, {Qt::Key_Down, Qt::Key_Return}, "2"},
                      KeyCase{"ReturnReturn", Qt::Key_Return, 0, {Qt::Key_Return}, "1"},
                      KeyCase{"EnterDownDownEnter", Qt::Key_Enter, 0, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, "3"},
                      KeyCase{"HeldSpaceEscape", Qt::Key_Space, 5, {Qt::Key_Escape}, ""},
                      KeyCase{"HeldReturnEscape", Qt::Key_Return, 5, {Qt::Key_Escape}, ""},
                      KeyCase{"ReturnUpEscape", Qt::Key_Return, 0, {Qt::Key_Up, Qt::Key_Escape}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A held Return chooses the language it went down on, as menus take their
// entry, and no more: the notice and the question whether to end the
// program that follow stay up until the user answers them.
TEST_F(LanguageFlag, AHeldReturnOnALanguageAnswersNothingThatFollows)
{
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        frmMain& w = freshWindow();
        ASSERT_NO_FATAL_FAILURE(markSecondLanguage(w));

        std::vector<SeenWindow> seen;
        {
            RealQuestionBoxes boxes(&w);
            // Held about 1.5 s.
            EXPECT_TRUE(playScriptThenInspect(held(kPressKeys[0], 30), path,
                                              [&](QWidget* modal) { seen.push_back(seenWindow(modal)); }));
        }
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].open);
        EXPECT_EQ(seen[0].text, QStringLiteral("Anwendung beenden zum übernehmen/close Application to refresh !"));
        EXPECT_TRUE(seen[1].open);
        EXPECT_EQ(seen[1].text, LanguageText(1165) + QStringLiteral(" ?"));
        // Both closed by their close boxes: the choice is kept, the program
        // runs on.
        EXPECT_EQ(setting(QStringLiteral("Language/ID")), QStringLiteral("2"));
        EXPECT_TRUE(w.isVisible());
        TearDown();
    }
}

// A language chosen with a short Return: the notice takes the next fresh
// Return, the question whether to end the program the one after, each
// exactly once.
TEST_F(LanguageFlag, EachFreshReturnAnswersOneBox)
{
    const PressKey ret = kPressKeys[0];
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        frmMain& w = freshWindow();
        ASSERT_NO_FATAL_FAILURE(markSecondLanguage(w));
        const int endsBefore = endCalls;

        std::vector<SeenWindow> seen;
        {
            RealQuestionBoxes boxes(&w);
            // The entry, then the notice.
            EXPECT_TRUE(playScriptThenInspect(tapped(ret) + tapped(ret), path,
                                              [&](QWidget* modal) { seen.push_back(seenWindow(modal)); }));
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, LanguageText(1165) + QStringLiteral(" ?"));
        EXPECT_EQ(endCalls, endsBefore);

        // Once more, and the question takes its Return: Yes ends the program.
        seen.clear();
        ASSERT_NO_FATAL_FAILURE(markSecondLanguage(w));
        {
            RealQuestionBoxes boxes(&w);
            EXPECT_TRUE(playScriptThenInspect(tapped(ret) + tapped(ret) + tapped(ret), path,
                                              [&](QWidget* modal) { seen.push_back(seenWindow(modal)); }));
        }
        EXPECT_TRUE(seen.empty() || !seen[0].open) << seen[0].text.toStdString();
        EXPECT_EQ(endCalls, endsBefore + 1);
        TearDown();
    }
}

// A click opens the menu where it was given, as always, and leaves the
// keyboard's focus where it was.
TEST_F(LanguageFlag, AClickOpensTheMenuAtThePointerAndLeavesTheFocus)
{
    frmMain& w = startedWindow();
    ASSERT_TRUE(tabTo(w.ui.cmdSearchCom));
    const QPoint at(10, 12);
    clickAt(w.ui.imgFlag, at);
    QMenu* menu = w.ui.mnuLanguage;
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->geometry().top(), w.ui.imgFlag->mapToGlobal(at).y());
    EXPECT_EQ(w.focusWidget(), w.ui.cmdSearchCom);
    keyTo(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(w.focusWidget(), w.ui.cmdSearchCom);
}

RgbColour rgbOfPixel(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

// The points of the ring `inset` pixels in from the edge of a picture of that
// size, once round in order.
std::vector<QPoint> ring(QSize size, int inset)
{
    std::vector<QPoint> points;
    const int left = inset, top = inset, right = size.width() - 1 - inset, bottom = size.height() - 1 - inset;
    for (int x = left; x <= right; ++x)
        points.emplace_back(x, top);
    for (int y = top + 1; y <= bottom; ++y)
        points.emplace_back(right, y);
    for (int x = right - 1; x >= left; --x)
        points.emplace_back(x, bottom);
    for (int y = bottom - 1; y > top; --y)
        points.emplace_back(left, y);
    return points;
}

// The flag with the keyboard's focus shows a frame along its edge that
// stands out from whatever colour of the flag or the window lies beneath:
// within every four pixels along it, one contrasts at least 3:1 with what it
// covers. Inside the frame the flag is unchanged; once the focus moves on,
// the frame is gone.
TEST_F(LanguageFlag, ShowsTheKeyboardFocusInAFrameThatStandsOutAllRound)
{
    frmMain& w = startedWindow();
    QWidget* flag = w.ui.imgFlag;
    ASSERT_TRUE(tabTo(w.ui.CmdHelp));
    const QImage plain = w.grab(flag->geometry()).toImage();
    keyTo(&w, Qt::Key_Tab);
    ASSERT_TRUE(flag->hasFocus());
    const QImage focused = w.grab(flag->geometry()).toImage();
    ASSERT_EQ(focused.size(), plain.size());

    for (int inset : {0, 1}) {
        const std::vector<QPoint> points = ring(plain.size(), inset);
        std::vector<bool> stands;
        for (const QPoint& p : points)
            stands.push_back(contrastRatio(rgbOfPixel(focused.pixelColor(p)), rgbOfPixel(plain.pixelColor(p))) >= 3.0);
        for (std::size_t k = 0; k < points.size(); ++k) {
            bool any = false;
            for (std::size_t d = 0; d < 4; ++d)
                any = any || stands[(k + d) % points.size()];
            EXPECT_TRUE(any) << "ring " << inset << " at " << points[k].x() << "," << points[k].y();
        }
    }
    for (int y = 2; y < plain.height() - 2; ++y)
        for (int x = 2; x < plain.width() - 2; ++x)
            ASSERT_EQ(focused.pixel(x, y), plain.pixel(x, y)) << x << "," << y;

    keyTo(&w, Qt::Key_Tab);
    ASSERT_FALSE(flag->hasFocus());
    EXPECT_TRUE(w.grab(flag->geometry()).toImage() == plain);
}

} // namespace

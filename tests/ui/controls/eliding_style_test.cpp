/*
 * Checks that, once installElidingStyle has run, a control too narrow for its text draws the start
 * of that text followed by an ellipsis, shows the whole text as its tooltip and gives it to
 * assistive technology, while a text that fits stays whole. Each parameterised case builds one
 * kind of control holding kWhole at 110 by 24 pixels in a shown window. drawn reads back what was
 * painted, and toolTipOver rests the pointer on the control to read its tooltip. A second table
 * checks labels with more lines than their height holds, and a last test checks
 * ElidingStyle::fittedText against a glyph's ink rather than its advance.
 */
#include "controls/eliding_style.h"
#include "support/forms/drawn_texts.h"
#include "support/window_input.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

// The tests rely on this text being wider than the 110 pixel controls and narrower than the 380
// pixels of the wide case, so one string covers both outcomes.
const QString kWhole = QStringLiteral("Expert Mode (manuelle zuordnung)");
// U+2026, the single-character horizontal ellipsis that a shortened text must end with.
const QChar kEllipsis(0x2026);

// The texts the control draws, joined by line.
QString drawn(QWidget* control)
{
    QStringList texts;
    for (const DrawnText& t : drawnTexts(control)) {
        // A piece reported as cut fails at once and names its text, so a result only passes when
        // every piece was drawn in full and any ellipsis came from shortening.
        EXPECT_FALSE(t.cut()) << t.text.toStdString();
        texts << t.text;
    }
    // Lines are joined with '\n', so a two-line label compares as "eins\nzwei…" in the table
    // below.
    return texts.join(u'\n');
}

// The tooltip the user sees once the pointer rests on the control; empty
// when none comes up.
QString toolTipOver(QWidget* control)
{
    QToolTip::hideText();
    // Hiding first, and waiting up to three seconds for it to go, keeps a tooltip left from an
    // earlier check from being read as this one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    // Resting the pointer on the window's corner first makes the next move an entry onto the
    // control, which brings a fresh tooltip up.
    moveTo(control->window(), QPoint(1, 1));
    moveTo(control);
    // If no tooltip appears within three seconds, the result is an empty string.
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
        return {};
    return QToolTip::text();
}

struct ControlCase {
    const char* kind;
    std::function<QWidget*(QWidget* parent, const QString& text)> make;
};

QWidget* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps the label from reading kWhole as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeCentredLabel(QWidget* parent, const QString& text)
{
    // The cast holds because makeLabel always creates a QLabel.
    auto* label = static_cast<QLabel*>(makeLabel(parent, text));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* makeButton(QWidget* parent, const QString& text)
{
    return new QPushButton(text, parent);
}

QWidget* makeCheckBox(QWidget* parent, const QString& text)
{
    return new QCheckBox(text, parent);
}

QWidget* makeList(QWidget* parent, const QString& text)
{
    auto* list = new QComboBox(parent);
    // The only item becomes the current one, so the list shows kWhole.
    list->addItem(text);
    return list;
}

class ShortenedControl : public ::testing::TestWithParam<ControlCase> {
protected:
    void SetUp() override
    {
        installElidingStyle();
        window.resize(400, 200);
        control = GetParam().make(&window, kWhole);
        // At 110 pixels wide, every kind has to shorten kWhole.
        control->setGeometry(20, 20, 110, 24);
        window.show();
        // Nothing is painted until the window is exposed, so drawn would read nothing before this
        // point.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QWidget* control = nullptr;
};

TEST_P(ShortenedControl, ShowsTheStartWithAnEllipsisAndTheWholeTextAsTooltip)
{
    const QString shown = drawn(control);
    ASSERT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
    // chopped(1) drops the ellipsis, and what is left must be the start of kWhole; for example,
    // "Expert M…" leaves "Expert M".
    EXPECT_TRUE(kWhole.startsWith(shown.chopped(1))) << shown.toStdString();
    // More than four characters means some of the text is kept beside the ellipsis, not the
    // ellipsis alone.
    EXPECT_GT(shown.size(), 4) << shown.toStdString();
    EXPECT_EQ(toolTipOver(control), kWhole);
    // A tooltip of the control's own follows the whole text, unless it
    // holds it already.
    control->setToolTip(QStringLiteral("Werte wählen"));
    // The control's own tooltip goes below the whole text, after a line break.
    EXPECT_EQ(toolTipOver(control), kWhole + QStringLiteral("\nWerte wählen"));
    control->setToolTip(QStringLiteral("[17] ") + kWhole);
    // This tooltip already contains kWhole, so it is shown as set and the text is not added twice.
    EXPECT_EQ(toolTipOver(control), QStringLiteral("[17] ") + kWhole);
    // Assistive technology hears the whole text.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).contains(kWhole));
}

TEST_P(ShortenedControl, ATextThatFitsIsShownWholeAndLeavesTheTooltipAlone)
{
    control->resize(380, 24);
    control->setToolTip(QStringLiteral("Werte wählen"));
    EXPECT_EQ(drawn(control), kWhole);
    // When nothing was cut, shortenedText is empty, and the tooltip stays the control's own.
    EXPECT_TRUE(ElidingStyle::shortenedText(control).isEmpty());
    EXPECT_EQ(toolTipOver(control), QStringLiteral("Werte wählen"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShortenedControl,
                         ::testing::Values(ControlCase{"label", makeLabel}, ControlCase{"centred label", makeCentredLabel},
                                           ControlCase{"button", makeButton}, ControlCase{"check box", makeCheckBox},
                                           ControlCase{"drop-down list", makeList}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.kind);
                             // Test names may hold only letters, digits and underscores, so
                             // "drop-down list" becomes "dropdownlist".
                             name.remove(u' ').remove(u'-');
                             return name.toStdString();
                         });

struct LinesCase {
    const char* text;
    int lines; // the label's height in lines
    const char* shown;
};

class LinesBeyondTheHeight : public ::testing::TestWithParam<LinesCase> { };

// A line end the label has no room for does not push the first line out of
// place: empty lines at the end are left out, further lines end with "…".
TEST_P(LinesBeyondTheHeight, AreLeftOut)
{
    installElidingStyle();
    QWidget window;
    window.resize(400, 200);
    QLabel* label = static_cast<QLabel*>(makeLabel(&window, QString::fromUtf8(GetParam().text)));
    const QFontMetrics metrics(label->font());
    // The height is one line plus lineSpacing for each further line, plus 2 pixels; for example,
    // with a height of 15 and a spacing of 17, two lines give 15 + 17 + 2 = 34.
    label->setGeometry(10, 10, 380, metrics.height() + (GetParam().lines - 1) * metrics.lineSpacing() + 2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(drawn(label), QString::fromUtf8(GetParam().shown));
}

// "\r\n" at the end leaves an empty last line, which is dropped; in a one-line label, "OK" gains
// "…" because "ERR" has no room; three lines in two end "zwei…", and exactly two lines fit whole.
INSTANTIATE_TEST_SUITE_P(Table, LinesBeyondTheHeight,
                         ::testing::Values(LinesCase{"LastInput: OK\r\n", 1, "LastInput: OK"},
                                           LinesCase{"LastInput: OK\r\n\r\n", 1, "LastInput: OK"},
                                           LinesCase{"OK\r\nERR\r\n", 1, "OK…"},
                                           LinesCase{"eins\nzwei\ndrei", 2, "eins\nzwei…"},
                                           LinesCase{"eins\nzwei", 2, "eins\nzwei"}));

// A glyph's advance may end in blank space: a text whose ink fits is shown
// as it is, even where its advance is a little wider than the place.
TEST(ElidingStyleText, InkThatFitsIsNotShortened)
{
    QFont font = QApplication::font();
    font.setPointSizeF(18);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("1.");
    const qreal inkRight = metrics.tightBoundingRect(text).right();
    // The width is the ink's right edge rounded up, plus one pixel, so the ink fits with a pixel
    // to spare.
    const QRectF place(0, 0, std::ceil(inkRight) + 1, metrics.height());
    // If the advance fits as well, nothing separates ink from advance, so the case proves nothing
    // and is skipped.
    if (metrics.horizontalAdvance(text) <= place.width())
        GTEST_SKIP() << "the font leaves no blank after the point";
    EXPECT_EQ(ElidingStyle::fittedText(metrics, place, Qt::AlignLeft, text), text);
    // Four pixels narrower cuts into the ink, so the text must now change.
    EXPECT_NE(ElidingStyle::fittedText(metrics, place.adjusted(0, 0, -4, 0), Qt::AlignLeft, text), text);
}

} // namespace

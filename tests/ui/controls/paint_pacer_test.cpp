/*
 * Checks that PaintPacer lets changes to its widgets reach the screen at most once per interval
 * and shows the latest state when finished or destroyed. The fixture shows a window with one label
 * and records the texts it paints through test::PaintLog. The pacer reads its clock from the
 * member now, which changeAt sets before each beforeChange() call, text change and event pass.
 */
#include "controls/paint_pacer.h"
#include "support/paint_log.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace ordel {
namespace {

class PaintPacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        label->setGeometry(10, 10, 150, 30);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        // Made only after the first paints are handled, so the idle text never enters the log.
        log = std::make_unique<test::PaintLog>(label);
    }

    // One change at each of these times, with events handled after each.
    void changeAt(PaintPacer& pacer, std::initializer_list<qint64> times)
    {
        for (qint64 t : times) {
            now = t;
            pacer.beforeChange();
            label->setText(QString::number(t));
            QApplication::processEvents();
        }
    }

    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("idle"), &window);
    std::unique_ptr<test::PaintLog> log;
    qint64 now = 0;
};

TEST_F(PaintPacerTest, ChangesReachTheScreenAtMostOncePerIntervalAndTheLastAtTheEnd)
{
    PaintPacer pacer({label}, 50, [this] { return now; });
    changeAt(pacer, {1000, 1010, 1020, 1049, 1050, 1060, 1130, 1140});
    // 1000 paints; 1010 to 1049 fall within 50 of it; 1050 is exactly 50 later and paints; 1130 is
    // at least 50 after 1050; 1140 waits.
    EXPECT_EQ(log->shown, (QStringList{QStringLiteral("1000"), QStringLiteral("1050"), QStringLiteral("1130")}));
    // Every change was made, painted or not.
    EXPECT_EQ(label->text(), QStringLiteral("1140"));

    pacer.finish();
    QApplication::processEvents();
    EXPECT_EQ(log->shown.last(), QStringLiteral("1140"));
    // Afterwards the label repaints with each change again.
    label->setText(QStringLiteral("done"));
    QApplication::processEvents();
    EXPECT_EQ(log->shown.last(), QStringLiteral("done"));
}

TEST_F(PaintPacerTest, GoingShowsTheLatestStateAndAControlDeletedMeanwhileIsLeftAlone)
{
    auto* other = new QLabel(&window);
    {
        PaintPacer pacer({label, other}, 50, [this] { return now; });
        changeAt(pacer, {0, 10});
        // Deleted while the pacer still lists it; when the scope ends, the pacer must leave it
        // alone and still show 10 on the label.
        delete other;
    }
    QApplication::processEvents();
    EXPECT_EQ(log->shown, (QStringList{QStringLiteral("0"), QStringLiteral("10")}));
}

} // namespace
} // namespace ordel

// The picture flash of the row list: it runs only while a row flashes and
// repaints nothing but the flashing rows' pictures.
#include "text_listbox_fixture.h"

#include "support/gui/held_caret_blink.h"
#include "support/held_timer.h"

#include <QCoreApplication>
#include <QImage>
#include <QSet>
#include <functional>
#include <vector>

namespace ordel::test {
namespace {

// Every widget of the list's window that was painted, once each.
class PaintedWidgets : public QObject {
public:
    explicit PaintedWidgets(QWidget* window)
    {
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched->objectName());
        return false;
    }
    // What was painted since the last take, after the pending updates ran.
    QSet<QString> take()
    {
        QCoreApplication::processEvents();
        QSet<QString> out = painted;
        painted.clear();
        return out;
    }
    QSet<QString> painted;
};

class ListFlash : public TextListboxFixture {
public:
    void SetUp() override
    {
        TextListboxFixture::SetUp();
        QPixmap red(15, 15);
        red.fill(Qt::red);
        list->setPictureHold(1, red);
        fill(20);
        for (int r = 0; r < list->ListCount(); ++r)
            list->setPictureID(r, 1);
        list->setListIndex(0);
        timer = list->findChild<QTimer*>("tmrEvent");
        ASSERT_NE(timer, nullptr);
        held = std::make_unique<HeldTimer>(timer);
    }
    bool anyTimerActive() const
    {
        for (const QTimer* t : list->findChildren<QTimer*>())
            if (t->isActive())
                return true;
        return false;
    }
    QColor shown(int slot) const { return image(slot)->pixmap().toImage().pixelColor(7, 7); }
    void tick() { held->runOut(); }

    // The tests tick the flash by hand; neither the live flash nor a blinking
    // caret may tick or paint in between.
    HeldCaretBlink caretHeld;
    QTimer* timer = nullptr;
    std::unique_ptr<HeldTimer> held;
};

TEST_F(ListFlash, RunsOnlyWhileFlashIsOnAndSomeRowFlashes)
{
    struct Step {
        const char* what;
        std::function<void(TextListbox&)> change;
        bool running;
    };
    const std::vector<Step> steps{
        {"flash on, no row flashes", [](TextListbox& l) { l.setFlash(true); }, false},
        {"row 3 flashes", [](TextListbox& l) { l.setImageFlash(3, true); }, true},
        {"row 3 ends", [](TextListbox& l) { l.setImageFlash(3, false); }, false},
        {"row 15 (not shown) flashes", [](TextListbox& l) { l.setImageFlash(15, true); }, true},
        {"flash off", [](TextListbox& l) { l.setFlash(false); }, false},
        {"flash on again", [](TextListbox& l) { l.setFlash(true); }, true},
        {"row 15 removed", [](TextListbox& l) { l.RemoveItem(15); }, false},
        {"row 2 flashes", [](TextListbox& l) { l.setImageFlash(2, true); }, true},
        {"an inserted row moves it", [](TextListbox& l) { l.Additem("new", {}, {}, {}, 0); }, true},
        {"list cleared", [](TextListbox& l) { l.Clear(); }, false},
    };
    for (const Step& step : steps) {
        step.change(*list);
        EXPECT_EQ(anyTimerActive(), step.running) << step.what;
    }
}

TEST_F(ListFlash, ATickRepaintsOnlyTheFlashingRowsPictures)
{
    PaintedWidgets paints(list->window());
    list->setImageFlash(1, true);
    list->setImageFlash(4, true);
    list->setFlash(true);
    paints.take();

    const QSet<QString> flashing{"picImage(1)", "picImage(4)"};
    for (const QColor colour : {QColor(Qt::white), QColor(Qt::red), QColor(Qt::white)}) {
        tick();
        EXPECT_EQ(paints.take(), flashing);
        EXPECT_EQ(shown(1), colour);
        EXPECT_EQ(shown(4), colour);
        EXPECT_EQ(shown(0), QColor(Qt::red));
        EXPECT_EQ(shown(2), QColor(Qt::red));
    }

    // Row 1 ends in its blank phase: its picture comes back at once, row 4
    // goes on alone.
    list->setImageFlash(1, false);
    EXPECT_EQ(shown(1), QColor(Qt::red));
    EXPECT_EQ(paints.take(), QSet<QString>{"picImage(1)"});
    tick();
    EXPECT_EQ(paints.take(), QSet<QString>{"picImage(4)"});
    EXPECT_EQ(shown(4), QColor(Qt::red));
    tick();
    EXPECT_EQ(shown(4), QColor(Qt::white));
    paints.take();

    // The flash ends in the blank phase: the picture is back and nothing is
    // painted again.
    list->setFlash(false);
    EXPECT_FALSE(anyTimerActive());
    EXPECT_EQ(shown(4), QColor(Qt::red));
    EXPECT_EQ(paints.take(), QSet<QString>{"picImage(4)"});
    EXPECT_EQ(paints.take(), QSet<QString>{});
}

TEST_F(ListFlash, ARowScrolledIntoViewFlashesThere)
{
    list->setImageFlash(15, true);
    list->setFlash(true);
    list->setListIndex(15); // row 15 in the last slot, row 4 in the first
    ASSERT_EQ(list->TopIndex(), 4);
    PaintedWidgets paints(list->window());
    paints.take();
    tick();
    EXPECT_EQ(paints.take(), QSet<QString>{"picImage(11)"});
    EXPECT_EQ(shown(11), QColor(Qt::white));

    // Scrolled away in its blank phase, the slot shows its new row's picture.
    scrollBar()->setValue(0);
    EXPECT_EQ(shown(11), QColor(Qt::red));
    paints.take();
    tick();
    EXPECT_EQ(paints.take(), QSet<QString>{});
}

} // namespace
} // namespace ordel::test

#pragma once

#include "controls/icon_tbn.h"
#include "macros/frm_macro_ex.h"
#include "macros/tile_drag_data.h"
#include "model/project_state.h"
#include "support/drop_input.h"
#include "support/fake_prompter.h"
#include "support/kept_language_table.h"
#include "support/macro_fixture.h"
#include "support/window_input.h"
#include "text/language_text.h"
#include "text/message_texts.h"
#include "ui/macros/macro_editor_fixture.h"

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

// The drag-and-drop macro editor over a project of its own
// (macroProjectState), with the German texts and a scripted prompter.
//
// The platform's drag and drop cannot run offscreen, so the window's drag
// runner is replaced: it keeps what the drag carries and delivers the drop
// through the window at the tile the test aims at (dropAt), as the platform
// does when the button is let go there.
class MacroExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLanguageTable();
        SetDefaultMessages(true);
        state = macroProjectState();
        state->ProjectModified = false;
    }

    void TearDown() override
    {
        delete editor.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmMacroEx& open()
    {
        editor = new frmMacroEx(*state);
        editor->runDrag = [this](QDrag* drag) {
            ++drags;
            dragFormats = drag->mimeData()->formats();
            dragPixmap = drag->pixmap();
            dropTaken = dropTarget && dropAt(dropTarget, drag->mimeData());
            drag->deleteLater();
        };
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.data()));
        return *editor;
    }

    IconTbn* tile(int cell) const { return editor->IconTbn[static_cast<std::size_t>(cell)]; }
    ProjectData& data() { return state->ProjectData; }
    MacroRecord& macro(int m) { return data().MacroRecord[static_cast<std::size_t>(m)]; }

    // Presses on from, moves far enough to start a drag and lets go; a drag
    // that starts ends over to. True when a drag started.
    bool drag(IconTbn* from, QWidget* to)
    {
        const int before = drags;
        dropTarget = to;
        dropTaken = false;
        const QPoint start = from->rect().center();
        pressAt(from, start);
        moveTo(from, start + QPoint(4, 2));
        moveTo(from, start + QPoint(QApplication::startDragDistance() + 6, 3));
        releaseAt(from, start + QPoint(QApplication::startDragDistance() + 6, 3));
        dropTarget = nullptr;
        return drags > before;
    }

    // Chooses a palette entry with the mouse.
    void choosePaletteEntry(const QString& text)
    {
        QListWidget* list = editor->List1;
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.first());
        clickAt(list->viewport(), list->visualItemRect(found.first()).center());
        ASSERT_EQ(list->currentItem(), found.first());
    }

    // Drags the palette entry onto grid cell; true when the drop was taken.
    bool dropEntry(const QString& text, int cell)
    {
        choosePaletteEntry(text);
        return drag(editor->IconTbnAdd, tile(cell)) && dropTaken;
    }

    // The grid's tile values of one step, as the tiles show them.
    QStringList rowTexts(int step) const
    {
        QStringList texts;
        for (int column = 0; column < kGridColumns; ++column)
            texts << tile(step * kGridColumns + column)->Text();
        return texts;
    }

    KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectState> state;
    QPointer<frmMacroEx> editor;
    FakePrompter prompter;
    int drags = 0;
    QStringList dragFormats;
    QPixmap dragPixmap;
    QWidget* dropTarget = nullptr;
    bool dropTaken = false;
};

} // namespace ordel::test

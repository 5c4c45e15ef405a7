#pragma once

#include "controls/register_tab.h"
#include "editors/frm_eibex.h"
#include "model/project_state.h"
#include "support/fake_prompter.h"
#include "support/pdf_printer.h"
#include "support/test_files.h"
#include "support/window_input.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

// The user opens the drop-down list and clicks the entry.
inline void pickListEntry(QComboBox* list, int index)
{
    clickAt(list);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    clickAt(view->viewport(), QPoint(view->viewport()->width() / 2, view->visualRect(item).center().y()));
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000));
}

// The KNX allocation editor over a new project of its own, with a scripted
// prompter, save dialog and printer. User input goes through the window.
class KnxEditorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.isValid()); }

    KnxValueTables& tables() { return state->ProjectData.KnxValueTables; }

    bool timerStartedAtOpening = false;

    // With halfSecondGone the editor's opening timer has made its tab choice
    // before the test acts, as when a user starts after half a second; a slow
    // machine then cannot move the tab under a running test.
    frmEIBEx& open(bool halfSecondGone = true)
    {
        editor = std::make_unique<frmEIBEx>(*state);
        timerStartedAtOpening = editor->Timer1->isActive();
        editor->chooseTextFilePath = [this] {
            ++fileDialogs;
            return textPath;
        };
        editor->openPrinter = [this](QString* errorText) {
            ++printers;
            return pdfPrinter(pdfPath, errorText);
        };
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        if (halfSecondGone)
            editor->Timer1Timer();
        return *editor;
    }

    // The user clicks the tab's head.
    void selectTab(int tab)
    {
        RegisterTab* strip = editor->EIBTab1;
        clickAt(strip->surfaceWidget(), strip->headRect(tab).center());
        ASSERT_EQ(strip->CurrentTabIndex(), tab);
    }

    // The user clicks the scroll bar's lower arrow once per page.
    void pageDown(int pages)
    {
        QScrollBar* bar = editor->VSEIB1;
        for (int k = 0; k < pages; ++k)
            clickAt(bar, QPoint(bar->width() / 2, bar->height() - 4));
    }

    void toggleExpertMode() { clickAt(editor->chkExpertMode, QPoint(8, editor->chkExpertMode->height() / 2)); }

    static void pick(QComboBox* list, int index) { pickListEntry(list, index); }

    // The value list of the row picks the entry holding value.
    void pickValue(int row, int value)
    {
        QComboBox* list = editor->cmdEIBValue[static_cast<std::size_t>(row)];
        pick(list, list->findData(value));
    }

    QStringList shownNumbers() const
    {
        QStringList out;
        for (QLabel* l : editor->lblNumber)
            if (!l->isHidden())
                out << l->text();
        return out;
    }

    static bool shown(const QWidget* w) { return !w->isHidden(); }

    // Rows (0-7) whose duplicate frame, respectively warning picture, shows.
    QList<int> framedRows() const { return shownRows(editor->shpEIBValue); }
    QList<int> warnedRows() const { return shownRows(editor->imgWarn); }

    template <class Control>
    static QList<int> shownRows(const std::array<Control*, frmEIBEx::kRows>& controls)
    {
        QList<int> rows;
        for (int j = 0; j < frmEIBEx::kRows; ++j)
            if (shown(controls[static_cast<std::size_t>(j)]))
                rows << j;
        return rows;
    }

    std::unique_ptr<ProjectState> state = newProjectState();
    FakePrompter prompter;
    std::unique_ptr<frmEIBEx> editor;
    QTemporaryDir files;
    QString textPath;
    QString pdfPath;
    int fileDialogs = 0;
    int printers = 0;
};

} // namespace ordel::test

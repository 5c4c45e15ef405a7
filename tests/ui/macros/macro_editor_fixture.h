#pragma once

#include "macros/frm_macro.h"
#include "macros/step_combo_box.h"
#include "model/project_state.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/kept_language_table.h"
#include "support/macro_fixture.h"
#include "support/window_input.h"
#include "text/language_text.h"
#include "text/message_texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

// Chooses the entry standing for value as a user does: a click opens the
// list, the arrow keys walk to the entry and Return takes it.
inline void chooseValue(QComboBox* list, int value)
{
    const int target = list->findData(value);
    ASSERT_GE(target, 0) << "no entry for " << value << " in " << list->objectName().toStdString();
    clickAt(list);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) << "list did not open";
    const int from = view->currentIndex().row();
    for (int k = from; k < target; ++k)
        keyTo(view, Qt::Key_Down);
    for (int k = from; k > target; --k)
        keyTo(view, Qt::Key_Up);
    keyTo(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000)) << "list did not close";
}

// The macro editor over a project of its own (macroProjectState), with the
// German texts and a scripted prompter.
class MacroEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLanguageTable();
        SetDefaultMessages(true);
        state = macroProjectState();
    }

    void TearDown() override { editor.reset(); }

    frmMacro& open()
    {
        editor = std::make_unique<frmMacro>(*state, nullptr);
        {
            AskedModal<frmMacro> asked;
            editor->show();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return *editor;
    }

    StepComboBox* list(StepField field, int row) const { return editor->stepList(field, row); }
    ProjectData& data() { return state->ProjectData; }
    MacroRecord& macro(int m) { return data().MacroRecord[static_cast<std::size_t>(m)]; }
    MacroExtension& extension(int m) { return data().MacroExtension[static_cast<std::size_t>(m)]; }

    // Shows macro m as a user picks it in the selector.
    void pickMacro(int m) { chooseValue(editor->cmbMacroSequence, m); }

    KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectState> state;
    std::unique_ptr<frmMacro> editor;
    FakePrompter prompter;
};

} // namespace ordel::test

#pragma once

#include "controls/choice_label.h"
#include "macro/status_matrix.h"
#include "macros/drawn_picture.h"
#include "macros/frm_status.h"
#include "model/project_state.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/kept_language_table.h"
#include "support/window_input.h"
#include "text/language_text.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ordel::test {

// The backgrounds the status editors give their inputs.
inline const QColor kWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 128);
inline const QColor kGreen(128, 255, 128);
inline const QColor kCyan(128, 255, 255);

inline QColor backOf(const QWidget* input)
{
    return input->palette().color(QPalette::Base);
}

// A cell of the status grid and its state.
struct Cell {
    int column;
    int row;
    uint8_t state;
};

// Sets a cell through the macro's words, as a stored project holds it.
inline void setCellWords(ProjectData& data, const Cell& cell)
{
    MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(cell.row)];
    const int32_t bit = static_cast<int32_t>(1u << cell.column);
    m.SRMask = cell.state == kStatusNeutral ? (m.SRMask & ~bit) : (m.SRMask | bit);
    m.SRValue = cell.state == kStatusSet ? (m.SRValue | bit) : (m.SRValue & ~bit);
}

// The cells in which two matrices differ, as "column,row: actual/expected"
// (empty when they are equal), so that a failure names the cells.
inline std::string cellDifferences(const StatusMatrix& actual, const StatusMatrix& expected)
{
    std::string out;
    for (std::size_t r = 0; r < actual.size(); ++r)
        for (std::size_t c = 0; c < actual[r].size(); ++c)
            if (actual[r][c] != expected[r][c])
                out += std::to_string(c) + "," + std::to_string(r) + ": " + std::to_string(actual[r][c]) + "/" +
                       std::to_string(expected[r][c]) + "  ";
    return out;
}

// The centre of a grid cell in picStatus's pixels.
inline QPoint cellPoint(int column, int row)
{
    return {frmStatus::kCellWidth * column + 10, frmStatus::kCellHeight * row + 8};
}

// Moves a drop-down list's selection with the arrow keys, as a user does.
inline void stepListTo(QComboBox* list, int index)
{
    list->setFocus();
    for (int guard = 0; list->currentIndex() < index && guard < 300; ++guard)
        keyTo(list, Qt::Key_Down);
    for (int guard = 0; list->currentIndex() > index && guard < 300; ++guard)
        keyTo(list, Qt::Key_Up);
}

// Runs action, which opens a modal dialog, and hands the dialog to inspect
// before closing it.
inline void withModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect)
{
    AskedModal<QDialog> asked;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal != nullptr;
        if (modal) {
            inspect(modal);
            modal->close();
        }
    });
    action();
    EXPECT_TRUE(seen) << "no modal dialog opened";
}

// The modified mark of a status editor (a dialog made over state): closing
// without a change leaves it alone, "OK" sets it, and a change sets it when
// it is made, so that closing by the close box keeps it.
template <class Dialog>
void expectModifiedMark(ProjectState& state, const std::function<void(Dialog&)>& change)
{
    auto shown = [&state] {
        auto dialog = std::make_unique<Dialog>(state);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    };
    state.ProjectModified = false;
    shown()->close();
    EXPECT_FALSE(state.ProjectModified);

    auto dialog = shown();
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(state.ProjectModified);

    state.ProjectModified = false;
    dialog = shown();
    change(*dialog);
    EXPECT_TRUE(state.ProjectModified);
    dialog->close();
    EXPECT_TRUE(state.ProjectModified);
}

// A status register editor over a project of the test's own.
class StatusEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLanguageTable();
        state = std::make_unique<ProjectState>();
    }

    void TearDown() override
    {
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
    }

    frmStatus& open()
    {
        window = new frmStatus(*state);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->picStatus->setFocus();
        return *window;
    }

    uint8_t cell(int column, int row) const
    {
        return window->statusMatrix()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    ProjectData& data() { return state->ProjectData; }

    KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectState> state;
    FakePrompter prompter;
    QPointer<frmStatus> window;
};

} // namespace ordel::test

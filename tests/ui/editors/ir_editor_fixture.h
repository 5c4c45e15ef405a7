#pragma once

#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "ir/ir_editor_state.h"
#include "ir/irc_exchange.h"
#include "link/link_state.h"
#include "model/project_state.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/test_files.h"
#include "support/window_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ordel::test {

// The IR code editor over a project of its own, with a scripted prompter
// and no module link. open() shows it over the project as the test left it;
// a test that needs what the program does to a project as it comes in (a
// lock time above 60 from a damaged file) takes it in with loadAsProjectFile()
// first.
class IrEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        resetIrEditorState();
        resetIrcImportTable();
        project = newProjectState();
    }

    void TearDown() override
    {
        editor.reset();
        resetLinkState();
        resetIrEditorState();
        resetIrcImportTable();
    }

    frmIRControl& open()
    {
        editor = std::make_unique<frmIRControl>(*project);
        editor->chooseIrcFile = [this](bool save) {
            fileDialogs << save;
            return chosenFile;
        };
        editor->beep = [this] { ++beeps; };
        {
            AskedModal<frmIRControl> asked;
            editor->show();
        }
        return *editor;
    }

    // Takes the project in as a loaded project file; the "loaded" box is
    // not part of what the test looks at.
    void loadAsProjectFile()
    {
        ASSERT_TRUE(loadThroughProjectFile(*project));
        prompter.messages.clear();
    }

    IrCodeSlot& slot(int k) { return project->ProjectData.IrCodeSlot[static_cast<std::size_t>(k)]; }
    TextListbox& rows() const { return *editor->tlbZEVIRData; }
    TextListbox& imports() const { return *editor->tlbIRCFileData; }

    // A child of the list's slot that shows row (scrolled into view first).
    template <class W>
    W* cell(TextListbox& list, const char* name, int row) const
    {
        list.setListIndex(row);
        const int slot = row - list.TopIndex();
        W* w = list.findChild<W*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(slot));
        EXPECT_NE(w, nullptr) << name << " " << row;
        return w;
    }
    // Selects row as a user does: a click on its caption.
    void pickRow(TextListbox& list, int row) { clickAt(cell<QLabel>(list, "lblText", row)); }
    // Every button, drop-down list and row list of the window that can be
    // used now, by name.
    QStringList enabledControls() const
    {
        QStringList out;
        for (QWidget* w : editor->findChildren<QWidget*>()) {
            bool insideList = false;
            for (QWidget* p = w->parentWidget(); p && p != editor.get(); p = p->parentWidget())
                insideList = insideList || qobject_cast<TextListbox*>(p);
            if (w->objectName().isEmpty() || insideList)
                continue;
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TextListbox*>(w)) &&
                w->isEnabledTo(editor.get()) && w->isVisibleTo(editor.get()))
                out << w->objectName();
        }
        out.sort();
        return out;
    }
    QPushButton* sendButton(int output, int row)
    {
        return cell<QPushButton>(rows(), qPrintable(QStringLiteral("cmdButton%1").arg(output)), row);
    }

    FakePrompter prompter;
    std::unique_ptr<ProjectState> project;
    std::unique_ptr<frmIRControl> editor;
    QString chosenFile;
    QList<bool> fileDialogs;
    int beeps = 0;
};

} // namespace ordel::test

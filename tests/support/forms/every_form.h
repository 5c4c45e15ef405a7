#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace ordel {
struct ProjectState;
}

namespace ordel::test {

// One view of a form as a user meets it: the form's window in one of the
// states the user switches between (a tab, a page, a mode).
struct FormView {
    QString name; // "frmEIBEx: tab 3, expert mode"
    QWidget* window = nullptr;
};

// The forms forEveryFormView opens: the main window and every screen, editor
// and dialog of the program.
inline constexpr int kEveryFormCount = 21;

// Opens every form of the program in turn, offscreen and shown, over the
// process-wide project filled to the brim (every name, model, function and
// description text at its full length, some of them repeated, every macro
// step chosen, the channel macros of the customer variant present), and
// hands each of its views to visit; the IR code editor once more with the project's codes read back
// into its import list from an exchange file. The main window comes first, then each screen,
// editor and dialog it opens, directly or through another one. Each form is
// closed before the next opens; messages go to a silent prompter; settings,
// the project, the import tables and the text table are put back afterwards.
//
// The main window starts up on a desktop of the screen size given; when its
// start-up fails the walk reports a test failure and goes on without it.
// Returns the number of forms whose views were handed over.
int forEveryFormView(const std::function<void(const FormView&)>& visit, QSize screen = QSize(1920, 1080));

// "objectName (class)" of a control, for reports.
QString controlName(const QWidget* control);

// Fills the project with the longest texts its fields hold (macro names in
// wide capitals), a choice in every macro step and the customer variant's
// VGA and HDMI channel macros: what a form shows at its fullest. Some texts
// repeat, as they do in real use: IR codes 1 and 2 have the same function
// text, RS232 commands 1, 2 and 15 the same description, macros 1 and 7 the
// same name.
void fillProjectToTheBrim(ProjectState& state);

} // namespace ordel::test

/*
 * Starts the program: signal handling is set before QApplication exists, and the identity,
 * translations, style and control behaviour are installed before any window is made. The main
 * window is then built and given the prompter. It is shown and the event loop run only when
 * startUp() succeeds, otherwise 0 is returned.
 */
#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "app/message_box_prompter.h"
#include "app/qt_translations.h"
#include "base/app_identity.h"
#include "base/process_signals.h"
#include "base/prompter.h"
#include "controls/accessible_controls.h"
#include "controls/caret_blink_timeout.h"
#include "controls/eliding_style.h"
#include "controls/held_key_gate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ordel::ignoreFatalFileSignals();
    QApplication app(argc, argv);
    ordel::initApplicationIdentity();
    ordel::installQtTranslations();
    ordel::installElidingStyle();
    ordel::installAccessibleControls();
    ordel::installCaretBlinkTimeout();
    ordel::installHeldKeyGate();
    // The main window ends the program itself, after its shut-down.
    QApplication::setQuitOnLastWindowClosed(false);

    ordel::frmMain window;
    ordel::installScreens(window);
    ordel::MessageBoxPrompter prompter(&window);
    ordel::setPrompter(&prompter);

    int result = 0;
    if (window.startUp()) {
        window.show();
        result = QApplication::exec();
    }
    // The prompter is unregistered before the local object it points to is destroyed.
    ordel::setPrompter(nullptr);
    return result;
}

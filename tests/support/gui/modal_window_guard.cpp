/*
 * Fails the running case whenever a modal window shows that no live AskedModalWindows covers, and
 * closes that window once its own event loop runs. One application-wide event filter sees every
 * Show event, and a list of meta-objects tells it which kinds a case expects. Each
 * AskedModalWindows adds its kind to that list and takes it out again when it goes. A window of
 * any listed kind, or of a subclass of one, is left alone. modalWindowName builds the name the
 * failure reports.
 */
#include "support/gui/modal_window_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace ordel::test {
namespace {

std::vector<const QMetaObject*>& askedKinds()
{
    static std::vector<const QMetaObject*> kinds;
    return kinds;
}

bool asked(const QObject& window)
{
    for (const QMetaObject* kind : askedKinds())
        if (window.metaObject()->inherits(kind))
            return true;
    return false;
}

class ModalWindowGuard : public QObject {
public:
    ModalWindowGuard()
        : QObject(qApp)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Child widgets and modeless windows pass. So does any window whose class inherits an
        // asked kind: a QMessageBox passes while QDialog is asked.
        if (!widget->isWindow() || !widget->isModal() || asked(*widget))
            return false;
        ADD_FAILURE() << "a modal window opened that the case did not ask for: "
                      << modalWindowName(*widget).toStdString() << "; it was closed";
        // Closed once its own event loop runs, so that whatever opened it
        // takes the answer "cancel" and the case ends.
        QPointer<QWidget> window(widget);
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                // The QPointer is null when the window was deleted before the queued call ran.
                if (!window)
                    return;
                if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
                else
                    window->close();
            },
            Qt::QueuedConnection);
        // The Show event goes on to the window either way.
        return false;
    }
};

} // namespace

void guardModalWindows()
{
    // qApp is the parent and owns the filter, so it lasts as long as the application.
    qApp->installEventFilter(new ModalWindowGuard);
}

AskedModalWindows::AskedModalWindows(const QMetaObject& kind)
    : kind_(&kind)
{
    askedKinds().push_back(kind_);
}

AskedModalWindows::~AskedModalWindows()
{
    auto& kinds = askedKinds();
    // Searches from the back and removes one matching entry only, so two holders of the same kind
    // keep that kind asked while either lives.
    for (auto it = kinds.end(); it != kinds.begin();) {
        --it;
        if (*it == kind_) {
            kinds.erase(it);
            return;
        }
    }
}

QString modalWindowName(const QObject& window)
{
    // A QMessageBox named "ask" with the caption "Save" gives: QMessageBox ask "Save".
    QString name = QString::fromLatin1(window.metaObject()->className());
    if (!window.objectName().isEmpty())
        name += QStringLiteral(" ") + window.objectName();
    if (window.isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(window);
        if (!widget.windowTitle().isEmpty())
            name += QStringLiteral(" \"") + widget.windowTitle() + u'"';
    }
    return name;
}

} // namespace ordel::test

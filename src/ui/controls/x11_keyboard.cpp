/*
 * Ties the program's X connection to the held-key gate. installX11Keyboard asks the server for XKB
 * detectable auto-repeat, then creates an X11KeyboardEvents object parented to the gate. That
 * object selects KeymapState on each top-level window once it has a native window, and reads the
 * raw xcb events. It pairs a FocusOut with the FocusIn that comes right after it to learn which
 * window gave up the keyboard. When the KeymapNotify after a FocusIn arrives, it hands the held
 * keycodes and that window to the gate; leaving_, from_ and focusIn_ carry this from one event to
 * the next.
 */
#include "controls/x11_keyboard.h"

#include "controls/held_key_gate.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <QtDebug>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
// The XKB header names a structure member `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace ordel {
namespace {

// xcb replies are malloc'd blocks that the caller must free; this pointer frees them with
// std::free when it goes out of scope.
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyOf<Reply> owned(Reply* reply)
{
    return ReplyOf<Reply>(reply, &std::free);
}

// Both requests wait for their replies. A null reply, or a server without XKB, gives false; true
// only when the reply reports the flag as set.
bool askForDetectableAutoRepeat(xcb_connection_t* connection)
{
    const auto use = owned(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || !use->supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag goes in both the change mask and the value, so only it is set; the other controls
    // and auto-reset arguments are zero.
    const auto flags = owned(xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    return flags && (flags->value & flag) != 0;
}

// A window that selects KeymapState hears which keys are down right after
// each FocusIn.
void selectKeymapState(xcb_connection_t* connection, QWindow* window)
{
    // XCB_CW_EVENT_MASK replaces the whole mask, so the current mask is read first and KeymapState
    // is ORed onto what Qt already selected. Without that, Qt's own events would stop. A failed
    // reply or a bit already set changes nothing.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto attributes =
        owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE) != 0)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
}

// An id of no window of this program, or XCB_NONE, gives null, which the gate takes as the
// keyboard coming from outside.
QWindow* windowOf(xcb_window_t id)
{
    if (id == XCB_NONE)
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // winId() would create a window that has none yet.
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

class X11KeyboardEvents : public QObject, public QAbstractNativeEventFilter {
public:
    // Parented to the gate, so Qt deletes it with the gate. Windows that already have a native
    // window get KeymapState here; later ones get it through eventFilter.
    X11KeyboardEvents(xcb_connection_t* connection, HeldKeyGate& gate)
        : QObject(&gate)
        , connection_(connection)
        , gate_(gate)
    {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle() && window->isTopLevel())
                selectKeymapState(connection_, window);
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Only the native filter needs removing; a QObject's event filter goes away when the object is
    // destroyed.
    ~X11KeyboardEvents() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    // winId is only usable once the platform surface exists, so selection waits for
    // SurfaceCreated. Returning false lets the event reach the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isTopLevel())
                selectKeymapState(connection_, window);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks events sent with SendEvent; masking it treats them like the server's
        // own.
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_OUT:
            leaving_ = reinterpret_cast<const xcb_focus_out_event_t*>(event)->event;
            focusIn_ = false;
            return false;
        case XCB_FOCUS_IN: {
            // The server sends the FocusOut of the window that loses the
            // keyboard and the FocusIn of the one that gets it side by side;
            // a FocusIn on its own brings the keyboard from elsewhere.
            const xcb_window_t to = reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
            // FocusOut on A then FocusIn on B gives from_ = A. FocusOut and FocusIn on the same
            // window, or a lone FocusIn, gives XCB_NONE.
            from_ = leaving_ != to ? leaving_ : XCB_NONE;
            leaving_ = XCB_NONE;
            focusIn_ = true;
            return false;
        }
        case XCB_KEYMAP_NOTIFY:
            // One follows each FocusIn (and each EnterNotify, which tells
            // nothing of the keyboard's owner).
            if (focusIn_)
                gate_.keysDownAsFocusMoves(
                    keycodesDown(reinterpret_cast<const xcb_keymap_notify_event_t*>(event)->keys), windowOf(from_));
            focusIn_ = false;
            leaving_ = XCB_NONE;
            // Qt has no use for it.
            return true;
        // Any other event breaks both pairings, so a KeymapNotify counts only when it directly
        // follows a FocusIn.
        default:
            leaving_ = XCB_NONE;
            focusIn_ = false;
            return false;
        }
    }

private:
    xcb_connection_t* connection_;
    HeldKeyGate& gate_;
    xcb_window_t leaving_ = XCB_NONE;
    xcb_window_t from_ = XCB_NONE;
    bool focusIn_ = false;
};

} // namespace

// The array starts at keycode 8, so bit b of keys[n] is keycode 8*(n+1)+b. For example keys[1] bit
// 2 gives 18, and keys[30] bit 7 gives 255.
QSet<quint32> keycodesDown(const uint8_t (&keys)[31])
{
    QSet<quint32> down;
    for (int byte = 0; byte < 31; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (keys[byte] & (1u << bit))
                down.insert(static_cast<quint32>(8 * (byte + 1) + bit));
    return down;
}

// Returns false without a QGuiApplication or an X11 connection. A refused auto-repeat flag only
// warns; the watcher is installed anyway.
bool installX11Keyboard(HeldKeyGate& gate)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    if (!askForDetectableAutoRepeat(connection))
        qWarning("Ordel: the X server offers no detectable auto-repeat; a held key may act more than once.");
    // Not leaked: the gate is its parent and deletes it.
    new X11KeyboardEvents(connection, gate);
    return true;
}

} // namespace ordel

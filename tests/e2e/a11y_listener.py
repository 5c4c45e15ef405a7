"""A stand-in for a screen reader: registers with the AT-SPI registry for focus
and window events and writes one line per event to stdout.

Qt's accessibility bridge routes every key event through the registry (and
re-sends a copy afterwards) only while some client listens for events, so the
keys of the end-to-end check take the path they take for a blind user only
while this runs. Its lines also show that the bridge is really active.

Line format (tab-separated): monotonic time, event type, pid of the sending
application, role, name, detail1.  The first line is "ready" once the
listeners are registered.
"""
import sys
import time

import pyatspi


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def on_event(event):
    try:
        source = event.source
        app = source.get_application()
        pid = app.get_process_id() if app is not None else -1
        role = source.getRoleName()
        name = source.name
    except Exception as error:  # the sender may be gone already
        pid, role, name = -1, "?", f"<{error.__class__.__name__}>"
    print(f"{time.monotonic():.3f}\t{event.type}\t{pid}\t{clean(role)}\t{clean(name)}\t{event.detail1}",
          flush=True)


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "window:activate")
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(main())

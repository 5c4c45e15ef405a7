#pragma once

#include <QMetaObject>
#include <QString>

namespace ordel::test {

// A modal window runs its own event loop until someone answers it. In a test
// nobody does unless the case expects that window, so a window the case did
// not ask for would hold the program until the runner's time-out and name
// nothing. guardModalWindows() (the GUI test main calls it) makes every modal
// window that opens while no case asked for one of its kind fail the running
// case, naming the window, and closes it (rejected), so the case goes on.
void guardModalWindows();

// A case asks for modal windows of a kind (QDialog's meta-object: any
// dialog) for as long as this lives. Helpers that wait for a window of a
// type hold one for that type while they wait.
class AskedModalWindows {
public:
    explicit AskedModalWindows(const QMetaObject& kind);
    ~AskedModalWindows();
    AskedModalWindows(const AskedModalWindows&) = delete;
    AskedModalWindows& operator=(const AskedModalWindows&) = delete;

private:
    const QMetaObject* kind_;
};

// Asks for modal windows of type T.
template <class T>
class AskedModal : public AskedModalWindows {
public:
    AskedModal()
        : AskedModalWindows(T::staticMetaObject)
    {
    }
};

// How the guard names a window: its class, its object name and its caption.
QString modalWindowName(const QObject& window);

} // namespace ordel::test

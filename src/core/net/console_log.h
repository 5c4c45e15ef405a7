#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ordel {

// The console's text as the screen may show it: no password in the clear.
// A line that holds "password" in any letter case shows one "*" for each
// character after that word (and a colon right after it); a line with a
// "set admin" command shows one "*" for each character after its user
// name. Line ends (CR, LF) stay.
QByteArray maskConsolePasswords(QByteArrayView text);

// The log of everything the console sent, masked line by line as the lines
// build up from the arrivals (a password line split over two arrivals is
// masked all the same), and kept to the last maxLength characters like the
// test terminal's views.
class ConsoleLog {
public:
    explicit ConsoleLog(qsizetype maxLength);

    void append(QByteArrayView received);
    // The masked text, at most maxLength characters.
    QByteArray text() const;

private:
    qsizetype maxLength_;
    // Complete lines, masked.
    QByteArray lines_;
    // The line still being received, as received.
    QByteArray open_;
    // The open line's start, already moved into lines_, held a password.
    bool openMasked_ = false;
};

} // namespace ordel

#pragma once

#include <QByteArray>
#include <QString>

namespace ordel::sim {

// A pseudo-terminal whose slave side looks like a serial device to the
// program. The master side belongs to whoever plays the far end. The slave is
// kept open here as well, so the master never sees the line hang up while
// the program closes and reopens its port; it starts raw at 9600 baud.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return master_ >= 0; }
    QString error() const { return error_; }
    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }

    // Non-blocking master I/O.
    qint64 writeMaster(QByteArrayView bytes);
    QByteArray readMaster();
    // The rate the program has set on its side (read through the master), 0 if unknown.
    int slaveBaud() const;
    // Closes both of its ends: the program's side of the line hangs up.
    void hangUp();

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString error_;
};

} // namespace ordel::sim

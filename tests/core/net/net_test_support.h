/*
 * Shared helpers for the network tests. RecordingOutbound takes over the program's outgoing path,
 * so connects and sends are logged as text instead of leaving the machine. UnrestrictedForTest
 * lifts the loopback-only rule for one scope. EventLog turns a Winsock's signals into a list of
 * strings, and refusingPort finds a local port with no listener. The outbound hook and the
 * loopback rule are global settings, so the helpers set them in constructors and reset them in
 * destructors.
 */
#pragma once

#include "net/target_guard.h"
#include "net/winsock.h"

#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QTest>
#include <memory>

namespace ordel::test {

// The loopback address the console emulator listens on.
inline const QString kConsoleAddress = QStringLiteral("127.1.1.5");

// Records what would have left the program, and sends nothing.
class RecordingOutbound final : public NetOutbound {
public:
    // Only one recorder may be alive at a time, because the destructor sets the hook to null
    // rather than putting back any earlier one.
    RecordingOutbound() { setNetOutbound(this); }
    ~RecordingOutbound() override { setNetOutbound(nullptr); }

    void connectTcp(QAbstractSocket&, quint32 address, quint16 port) override { calls << describe("tcp", address, port); }
    qint64 sendDatagram(QUdpSocket&, QByteArrayView bytes, quint32 address, quint16 port) override
    {
        calls << describe("udp", address, port);
        // Reports every byte as sent, so callers see a complete send.
        return bytes.size();
    }
    qint64 sendTo(int, QByteArrayView bytes, quint32 address, quint16 port) override
    {
        calls << describe("raw", address, port);
        return bytes.size();
    }

    QStringList calls;

private:
    static QString describe(const char* kind, quint32 address, quint16 port)
    {
        return QStringLiteral("%1 %2:%3").arg(QLatin1String(kind), QHostAddress(address).toString()).arg(port);
    }
};

// Lifts the loopback-only rule for one test and puts it back.
class UnrestrictedForTest {
public:
    UnrestrictedForTest() { setNetLoopbackOnly(false); }
    // Always resets the rule to loopback-only, whatever it was before.
    ~UnrestrictedForTest() { setNetLoopbackOnly(true); }
};

// Every event of a socket, in order, as text: "Connect", "DataArrival(3)",
// "Error(10061)", "SendProgress(3,0)" ...
class EventLog {
public:
    // The connections are made without a context object, so the log must outlive every signal the
    // socket emits.
    explicit EventLog(Winsock& socket)
    {
        QObject::connect(&socket, &Winsock::CloseConnectionEvent, [this] { events << QStringLiteral("CloseConnection"); });
        QObject::connect(&socket, &Winsock::ConnectEvent, [this] { events << QStringLiteral("Connect"); });
        QObject::connect(&socket, &Winsock::ConnectionRequestEvent, [this](int32_t id) {
            events << QStringLiteral("ConnectionRequest");
            requestId = id;
        });
        QObject::connect(&socket, &Winsock::DataArrivalEvent,
                         [this](int32_t n) { events << QStringLiteral("DataArrival(%1)").arg(n); });
        QObject::connect(&socket, &Winsock::ErrorEvent, [this](int32_t n, const QString& text) {
            events << QStringLiteral("Error(%1)").arg(n);
            lastErrorText = text;
        });
        QObject::connect(&socket, &Winsock::SendCompleteEvent, [this] { events << QStringLiteral("SendComplete"); });
        QObject::connect(&socket, &Winsock::SendProgressEvent, [this](int32_t sent, int32_t left) {
            events << QStringLiteral("SendProgress(%1,%2)").arg(sent).arg(left);
        });
    }

    QStringList events;
    QString lastErrorText;
    int32_t requestId = 0;
};

// A port on 127.0.0.1 where nothing listens.
inline quint16 refusingPort()
{
    // Listening on port 0 lets the system pick a free port. The server closes when probe goes out
    // of scope, which leaves that port with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

} // namespace ordel::test

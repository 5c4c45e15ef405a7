#include "net/winsock.h"
#include "net/wsa_codes.h"
#include "net_test_support.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::EventLog;

// Every socket here stays on this loopback address, which the loopback-only guard admits.
const QString kLocal = QStringLiteral("127.0.0.1");

// Turns Latin-1 literals into the QStringList form the event logs are compared with.
QStringList strings(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << QString::fromLatin1(s);
    return out;
}

// A loopback peer for the socket under test.
class WinsockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system choose a free port; serverPort() reports it to the tests.
        ASSERT_TRUE(server.listen(QHostAddress(kLocal), 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One newConnection signal may cover several pending connections, so all of them are
            // taken.
            while (QTcpSocket* s = server.nextPendingConnection())
                peers << s;
        });
    }

    QTcpSocket* peer()
    {
        // Waits up to 3 s for the first accepted peer. When none comes, the failure is recorded
        // and value(0) returns nullptr, so callers check the result. It always returns the first
        // peer; tests with a second connection use peers.last().
        EXPECT_TRUE(QTest::qWaitFor([&] { return !peers.isEmpty(); }, 3000));
        return peers.value(0);
    }

    void connectClient(Winsock& socket)
    {
        // Connects asynchronously and waits for the connected state; the Connect event this raises
        // stays in the log.
        socket.Connect(kLocal, server.serverPort(), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.State() == sckConnected; }, 3000));
        ASSERT_NE(peer(), nullptr);
    }

    static QByteArray readPeer(QTcpSocket* p, qsizetype count)
    {
        QByteArray got;
        // The data can arrive in several segments, so each poll appends readAll until the count is
        // reached. A short result is still returned, so the comparison shows what did arrive.
        const bool enough = QTest::qWaitFor(
            [&] {
                got += p->readAll();
                return got.size() >= count;
            },
            5000);
        EXPECT_TRUE(enough) << got.size() << " of " << count << " bytes arrived";
        return got;
    }

    // Connects the fixture's socket and forgets the events so far.
    void connected()
    {
        connectClient(socket);
        // Drops the Connect event, so tests compare only what happens afterwards.
        log.events.clear();
    }

    // Lets everything pending happen.
    static void settle() { QTest::qWait(30); }

    QTcpServer server;
    QList<QTcpSocket*> peers;
    Winsock socket;
    // Declared after socket, so it is built after the socket and destroyed before it.
    EventLog log{socket};
};

TEST_F(WinsockTest, AsynchronousConnectReturnsConnectingThenRaisesConnect)
{
    socket.setRemoteHost(kLocal);
    socket.setRemotePort(server.serverPort());
    // Without arguments, Connect uses the RemoteHost and RemotePort properties. The state is
    // Connecting at once, and the Connect event waits for the event loop.
    socket.Connect();
    EXPECT_EQ(socket.State(), sckConnecting);
    EXPECT_TRUE(log.events.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.isEmpty(); }, 3000));
    settle();
    EXPECT_EQ(log.events, strings({"Connect"}));
    EXPECT_EQ(socket.State(), sckConnected);
    EXPECT_EQ(socket.RemoteHostIP(), kLocal);
    EXPECT_EQ(socket.RemotePort(), server.serverPort());
    EXPECT_NE(peer(), nullptr);
}

// The local end of the connection, whatever the computer's name resolves to.
TEST_F(WinsockTest, ConnectionLocalIpIsTheAddressThePeerSees)
{
    // Empty before any connection and again after closing; while connected it is the bound address
    // the peer sees.
    EXPECT_EQ(socket.connectionLocalIP(), QString());
    socket.Bind(0, QStringLiteral("127.0.0.9"));
    connectClient(socket);
    EXPECT_EQ(socket.connectionLocalIP(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(QHostAddress(peer()->peerAddress().toIPv4Address()), QHostAddress(QStringLiteral("127.0.0.9")));
    socket.CloseConnection();
    EXPECT_EQ(socket.connectionLocalIP(), QString());
}

TEST_F(WinsockTest, RefusedConnectIsAnErrorAndClosesInBothModes)
{
    // A port whose connect attempts are refused, as the expected error code below shows.
    const quint16 closed = test::refusingPort();
    {
        Winsock attempt;
        EventLog attemptLog(attempt);
        attempt.Connect(kLocal, closed, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !attemptLog.events.isEmpty(); }, 3000));
        settle();
        // The error text is exactly the code's API text, with no leading message as send and read
        // failures have.
        EXPECT_EQ(attemptLog.events, strings({"Error(10061)"}));
        EXPECT_EQ(attemptLog.lastErrorText, GetApiErrorText(wsa::ConnectionRefused, QStringLiteral("\r\n")));
        EXPECT_EQ(attempt.State(), sckClosed);
    }
    {
        Winsock attempt;
        EventLog attemptLog(attempt);
        attempt.Connect(kLocal, closed, true);
        // A synchronous connect has already raised its Error event when it returns; settling shows
        // no second event follows.
        EXPECT_EQ(attempt.State(), sckClosed);
        EXPECT_EQ(attemptLog.events, strings({"Error(10061)"}));
        settle();
        EXPECT_EQ(attemptLog.events.size(), 1);
    }
}

TEST_F(WinsockTest, SynchronousConnectReturnsConnectedWithoutAnEvent)
{
    // A synchronous connect returns already connected and raises no Connect event.
    socket.Connect(kLocal, server.serverPort(), true);
    EXPECT_EQ(socket.State(), sckConnected);
    settle();
    EXPECT_TRUE(log.events.isEmpty());
    // The socket works: a blocking send reaches the peer.
    EXPECT_TRUE(socket.SendData(QStringLiteral("hi"), 0, true));
    EXPECT_EQ(readPeer(peer(), 2), QByteArray("hi"));
}

TEST_F(WinsockTest, TargetsThatAreNoHostConnectNowhere)
{
    struct Case {
        const char* host;
        int error;
    };
    // Unresolvable names, bad octets and the empty name fail resolution; zero, broadcast and
    // multicast resolve but are refused as targets.
    const Case cases[] = {
        {"no-such-module.invalid", wsa::HostNotFound},
        {"192.168.1.256", wsa::HostNotFound},
        {"0.0.0.0", wsa::AddressNotAvailable},
        {"255.255.255.255", wsa::AddressNotAvailable},
        {"224.0.0.1", wsa::AddressNotAvailable},
        {"", wsa::HostNotFound},
    };
    for (const Case& c : cases) {
        for (const bool synchronous : {false, true}) {
            SCOPED_TRACE(std::string(c.host) + (synchronous ? " sync" : " async"));
            Winsock attempt;
            EventLog attemptLog(attempt);
            attempt.Connect(QString::fromLatin1(c.host), server.serverPort(), synchronous);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !attemptLog.events.isEmpty(); }, 5000));
            settle();
            // In both modes each target raises exactly one Error event and leaves the socket
            // closed, and the server accepts nothing.
            EXPECT_EQ(attemptLog.events, QStringList{QStringLiteral("Error(%1)").arg(c.error)});
            EXPECT_EQ(attempt.State(), sckClosed);
        }
    }
    EXPECT_TRUE(peers.isEmpty());
}

TEST(WinsockAddress, ZeroPaddedAddressesAreDecimal)
{
    QTcpServer ten;
    ASSERT_TRUE(ten.listen(QHostAddress(QStringLiteral("127.0.0.10")), 0));
    Winsock socket;
    socket.Connect(QStringLiteral("127.000.000.010"), ten.serverPort(), true);
    EXPECT_EQ(socket.State(), sckConnected);
    // The remote IP is reported in plain form, without the padding.
    EXPECT_EQ(socket.RemoteHostIP(), QStringLiteral("127.0.0.10"));
    EXPECT_TRUE(ten.waitForNewConnection(3000));
}

TEST_F(WinsockTest, ArrivingDataIsAnnouncedAndReadInPieces)
{
    connected();
    QStringList reads;
    // The handler reads at most 4 bytes per event.
    QObject::connect(&socket, &Winsock::DataArrivalEvent, [&](int32_t) { reads << socket.GetDataAsString(4); });

    peer()->write("abcdefghij");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads.join(QString()) == QLatin1String("abcdefghij"); }, 3000));
    settle();
    // Bytes left by a read are announced again with what is left.
    EXPECT_EQ(log.events, strings({"DataArrival(10)", "DataArrival(6)", "DataArrival(2)"}));
    EXPECT_EQ(reads, strings({"abcd", "efgh", "ij"}));
    EXPECT_EQ(socket.BytesReceived(), 0);
}

TEST_F(WinsockTest, DataThenCloseFromThePeerArriveInThatOrder)
{
    connected();
    QString got;
    // A length of 0 reads everything available.
    QObject::connect(&socket, &Winsock::DataArrivalEvent, [&](int32_t) { got += socket.GetDataAsString(0); });
    peer()->write("bye");
    peer()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.State() == sckClosed; }, 3000));
    settle();
    // The pending data is announced before the close event, so the handler reads it while the
    // connection is still open.
    EXPECT_EQ(log.events, strings({"DataArrival(3)", "CloseConnection"}));
    EXPECT_EQ(got, QStringLiteral("bye"));
}

TEST_F(WinsockTest, ReadsByKindPeekAndLength)
{
    connectClient(socket);
    QVariant data;
    // With nothing received, reads still succeed and give an empty value of the requested kind.
    EXPECT_TRUE(socket.GetData(data, kDataTypeText, 0));
    EXPECT_EQ(data.typeId(), QMetaType::QString);
    EXPECT_EQ(data.toString(), QString());
    EXPECT_TRUE(socket.GetData(data, kDataTypeBytes, 0));
    EXPECT_EQ(data.typeId(), QMetaType::QByteArray);
    EXPECT_TRUE(data.toByteArray().isEmpty());

    peer()->write("\xC4\xE4xyz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.BytesReceived() == 5; }, 3000));
    // In text mode 0 each byte becomes one character, so bytes C4 and E4 read as "Ää". A peek
    // leaves all 5 bytes in place.
    EXPECT_EQ(socket.PeekDataAsString(2), QStringLiteral("Ää"));
    EXPECT_EQ(socket.BytesReceived(), 5);
    socket.setTextMode(1);
    // In text mode 1, two bytes make one character with the first byte low, so C4 then E4 gives
    // 0xE4C4.
    EXPECT_EQ(socket.PeekDataAsString(2), QString(QChar(0xE4C4)));
    socket.setTextMode(0);
    // A length beyond what is available returns all 5 bytes and empties the buffer.
    EXPECT_EQ(socket.GetDataAsString(100), QStringLiteral("Ää") + QStringLiteral("xyz"));
    EXPECT_EQ(socket.BytesReceived(), 0);

    peer()->write("12345");
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.BytesReceived() == 5; }, 3000));
    data = QByteArray();
    // Type 0 with a length of 3 takes the first 3 bytes into the variant, which holds a byte
    // array.
    EXPECT_TRUE(socket.GetData(data, 0, 3));
    EXPECT_EQ(data.toByteArray(), QByteArray("123"));
    char memory[8] = {};
    // A peek into an 8-byte buffer returns the 2 bytes left without taking them; the next read
    // takes just one.
    EXPECT_EQ(socket.PeekData(std::span<char>(memory, 8), 0), 2);
    EXPECT_EQ(socket.GetData(std::span<char>(memory, 1), 0), 1);
    EXPECT_EQ(memory[0], '4');
    EXPECT_EQ(socket.GetDataAsString(0), QStringLiteral("5"));

    ApiError failure(0, {}, {});
    // With nothing left to read, reading into memory returns -1 and sets kErrInvalidCall, and so
    // does an empty buffer.
    EXPECT_EQ(socket.GetData(std::span<char>(memory, 8), 0, &failure), -1);
    EXPECT_EQ(failure.number, kErrInvalidCall);
    EXPECT_EQ(socket.GetData(std::span<char>(), 0, &failure), -1);
    QVariant other = 42;
    // Type 0 worked above into a variant holding a byte array; into one holding an int it fails.
    // The failure carries the read message and the "MWinsock" source.
    EXPECT_FALSE(socket.GetData(other, 0, 0, &failure));
    EXPECT_TRUE(failure.description.startsWith(QStringLiteral("Could not read data.\r\n")));
    EXPECT_EQ(failure.source, QStringLiteral("MWinsock"));
}

TEST_F(WinsockTest, TextTravelsPerTextMode)
{
    connectClient(socket);
    // An unknown type of 99 still sends the text, one byte per character.
    EXPECT_TRUE(socket.SendData(QStringLiteral("abc"), 99, true));
    socket.setTextMode(1);
    EXPECT_TRUE(socket.SendData(QStringLiteral("abc"), 1, true));
    // Only modes 0 and 1 are accepted; setting 2 leaves mode 1 in place.
    socket.setTextMode(2);
    EXPECT_EQ(socket.TextMode(), 1);
    socket.setTextMode(0);
    EXPECT_TRUE(socket.SendData(QStringLiteral("Ä€"), 0, true));
    // 3 bytes in mode 0, 6 bytes in mode 1 with a zero high byte per character, then 2 bytes for
    // the two characters in mode 0, 11 in all.
    EXPECT_EQ(readPeer(peer(), 11), QByteArray("abc" "a\0b\0c\0" "\xC4\x80", 11));
}

TEST_F(WinsockTest, BlockingSendReportsProgressAndCompletionBeforeReturning)
{
    connected();
    EXPECT_TRUE(socket.SendData(QByteArray("abc"), 0, true));
    // A blocking send raises SendProgress(sent, left) and SendComplete before it returns.
    EXPECT_EQ(log.events, strings({"SendProgress(3,0)", "SendComplete"}));
    // An empty array still sends, reporting progress of 0 and 0.
    EXPECT_TRUE(socket.SendData(QByteArray(), 0, true));
    EXPECT_EQ(log.events.mid(2), strings({"SendProgress(0,0)", "SendComplete"}));
    const char memory[] = "0123456789";
    // The length of 4 limits the span's 10 bytes to "0123", after the earlier "abc".
    EXPECT_TRUE(socket.SendData(std::span<const char>(memory, 10), 4, true));
    EXPECT_EQ(readPeer(peer(), 7), QByteArray("abc0123"));
}

TEST_F(WinsockTest, QueuedSendsLeaveLaterAndInOrder)
{
    connected();
    EXPECT_TRUE(socket.SendData(QStringLiteral("abc"), 0, false));
    EXPECT_TRUE(socket.SendData(QByteArray("def"), 0, false));
    // Non-blocking sends return true at once and raise nothing until the event loop runs.
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(readPeer(peer(), 6), QByteArray("abcdef"));
    // Each queued item leaves in order with its own progress and completion events.
    EXPECT_EQ(log.events, strings({"SendProgress(3,0)", "SendComplete", "SendProgress(3,0)", "SendComplete"}));
    // An empty array is not queued.
    EXPECT_FALSE(socket.SendData(QByteArray(), 0, false));
}

TEST_F(WinsockTest, QueuedSendBeforeTheConnectionIsUpLeavesOnceItIs)
{
    // Asynchronous, so the send below is queued while the connection is still being made.
    socket.Connect(kLocal, server.serverPort(), false);
    EXPECT_TRUE(socket.SendData(QStringLiteral("early"), 0, false));
    EXPECT_EQ(readPeer(peer(), 5), QByteArray("early"));
}

TEST_F(WinsockTest, BlockingSendLetsOneWaitingEventRunInsideIt)
{
    connectClient(socket);
    QStringList trace;
    int depth = 0;
    // Only the first handler call sends; depth tells the calls apart.
    QObject::connect(&socket, &Winsock::DataArrivalEvent, [&](int32_t) {
        ++depth;
        const QString got = socket.GetDataAsString(3);
        trace << QStringLiteral("enter %1 %2").arg(depth).arg(got);
        if (depth == 1)
            socket.SendData(QStringLiteral("ack"), 0, true);
        trace << QStringLiteral("leave %1").arg(depth);
        --depth;
    });
    // Six bytes arrive and the handler reads 3. The blocking send inside it runs the waiting
    // DataArrival for the other 3, which enters at depth 2 and leaves before depth 1 does.
    peer()->write("onetwo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 4; }, 3000));
    settle();
    // The rest of the data was announced while the first handler sent.
    EXPECT_EQ(trace, strings({"enter 1 one", "enter 2 two", "leave 2", "leave 1"}));
    EXPECT_EQ(readPeer(peer(), 3), QByteArray("ack"));
}

TEST_F(WinsockTest, TerminateClosesWithoutAnEventAndDropsTheQueue)
{
    connected();
    EXPECT_TRUE(socket.SendData(QStringLiteral("never"), 0, false));
    // Terminate closes at once without a CloseConnection event and drops the queued "never", so
    // the peer sees a disconnect with no data.
    socket.Terminate();
    EXPECT_EQ(socket.State(), sckClosed);
    QTcpSocket* p = peer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(p->readAll().isEmpty());
    EXPECT_TRUE(log.events.isEmpty());
    // Initialize resets properties such as Protocol to their defaults.
    socket.Initialize();
    EXPECT_EQ(socket.Protocol(), 0);
}

TEST_F(WinsockTest, LargeBlockingSendReportsGrowingProgressWhileThePeerReads)
{
    connectClient(socket);
    QList<QPair<int, int>> progress;
    QObject::connect(&socket, &Winsock::SendProgressEvent,
                     [&](int32_t sent, int32_t left) { progress.append({sent, left}); });
    QByteArray received;
    QTcpSocket* p = peer();
    // The peer drains as data arrives. This works only because the blocking send runs the event
    // loop while it waits.
    QObject::connect(p, &QTcpSocket::readyRead, [&] { received += p->readAll(); });
    // 16 MiB is more than the socket can take at once, so several progress reports come.
    const QByteArray big(16 * 1024 * 1024, 'x');
    EXPECT_TRUE(socket.SendData(big, 0, true));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), qMakePair(int(big.size()), 0));
    // Each report's sent plus left equals the total, sent strictly grows, and the last report is
    // the total with 0 left.
    for (qsizetype i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].first + progress[i].second, big.size());
        if (i > 0) {
            EXPECT_GT(progress[i].first, progress[i - 1].first);
        }
    }
    EXPECT_GT(progress.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == big.size(); }, 10000));
}

TEST_F(WinsockTest, SendToAPeerThatNeverReadsFailsAfterTheSendTimeoutAsAnError)
{
    connectClient(socket);
    // A one-byte read buffer keeps the peer from draining, so the 16 MiB send cannot finish.
    peer()->setReadBufferSize(1);
    log.events.clear();
    // After 200 ms without progress the send gives up and returns false. The last event is the
    // raised timed-out error and no SendComplete is raised.
    ASSERT_TRUE(socket.setSendTimeout(200));
    EXPECT_FALSE(socket.SendData(QByteArray(16 * 1024 * 1024, 'x'), 0, true));
    ASSERT_FALSE(log.events.isEmpty());
    EXPECT_EQ(log.events.last(), QStringLiteral("Error(%1)").arg(RaisedErrorNumber(wsa::TimedOut)));
    EXPECT_FALSE(log.events.contains(QStringLiteral("SendComplete")));
    EXPECT_TRUE(log.lastErrorText.startsWith(QStringLiteral("Could not send data.\r\n")));
}

TEST_F(WinsockTest, SendWithoutAConnectionFailsQuietly)
{
    // Without a connection both send modes return false and raise no event.
    EXPECT_FALSE(socket.SendData(QStringLiteral("x"), 0, true));
    EXPECT_FALSE(socket.SendData(QStringLiteral("x"), 0, false));
    settle();
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(WinsockTest, CloseConnectionRaisesItsEventOnceAndOnlyOnAnOpenSocket)
{
    // Closing a socket that was never opened raises nothing.
    socket.CloseConnection();
    EXPECT_TRUE(log.events.isEmpty());

    connectClient(socket);
    log.events.clear();
    int nested = 0;
    // The handler closes again to check that a nested close raises no second event.
    QObject::connect(&socket, &Winsock::CloseConnectionEvent, [&] {
        ++nested;
        socket.CloseConnection();
    });
    socket.CloseConnection();
    EXPECT_EQ(log.events, strings({"CloseConnection"}));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(socket.State(), sckClosed);
    // After a close the handle is -1, while a socket never opened reports 0, as WinsockProperties
    // shows.
    EXPECT_EQ(socket.SocketHandle(), -1);
    // The peer sees an orderly close.
    QTcpSocket* p = peer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->state() == QAbstractSocket::UnconnectedState; }, 3000));
}

TEST_F(WinsockTest, ClosingDiscardsUnreadData)
{
    connectClient(socket);
    peer()->write("unread");
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.BytesReceived() == 6; }, 3000));
    // Closing discards received but unread bytes; later reads give nothing.
    socket.CloseConnection();
    EXPECT_EQ(socket.BytesReceived(), 0);
    EXPECT_EQ(socket.GetDataAsString(0), QString());
}

TEST_F(WinsockTest, ReleasingTheSocketInsideItsOwnEventsIsSafe)
{
    // As a screen does: an event's handler closes the connection, whose
    // CloseConnection handler lets the socket go and makes a new one.
    QPointer<Winsock> current = new Winsock;
    QPointer<Winsock> replacement;
    connectClient(*current);
    // Inside the close event the handler disconnects and schedules deletion of the socket it runs
    // on. QPointer turns null once the deletion happens. The replacement built there starts
    // closed.
    QObject::connect(current, &Winsock::CloseConnectionEvent, [&] {
        current->disconnect();
        current->deleteLater();
        replacement = new Winsock;
    });
    // The close is started from a data event, so the socket is released two events deep.
    QObject::connect(current, &Winsock::DataArrivalEvent, [&](int32_t) { current->CloseConnection(); });
    peer()->write("invalid user\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return current.isNull(); }, 3000));
    ASSERT_TRUE(replacement);
    EXPECT_EQ(replacement->State(), sckClosed);
    delete replacement;

    // Deleted outright inside its own event, the socket touches nothing after.
    Winsock* doomed = new Winsock;
    connectClient(*doomed);
    // Two connections now exist, so the new one's peer is peers.last().
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers.size() == 2; }, 3000));
    bool ran = false;
    QObject::connect(doomed, &Winsock::DataArrivalEvent, [&](int32_t) {
        ran = true;
        delete doomed;
    });
    peers.last()->write("x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));
    // Lets anything left pending after the deletion run, so a touch of the freed socket would
    // happen inside this test.
    settle();
}

TEST_F(WinsockTest, DestroyingASocketDropsItsQueuedData)
{
    auto* owned = new Winsock;
    connectClient(*owned);
    EXPECT_TRUE(owned->SendData(QStringLiteral("never"), 0, false));
    // Destroying a connected socket drops its queue; the peer sees the disconnect and reads
    // nothing.
    delete owned;
    QTcpSocket* p = peer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(p->readAll().isEmpty());
}

// A listener on a loopback port and a client that knocks on it.
class WinsockListener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bind must come before Listen, and Listen leaves the socket in sckListening.
        port = test::refusingPort();
        listener.Bind(port, kLocal);
        listener.Listen();
        ASSERT_EQ(listener.State(), sckListening);
    }

    // Returns when the listener has announced the client.
    void knock()
    {
        client.connectToHost(QHostAddress(kLocal), port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !listenerLog.events.isEmpty(); }, 3000));
        ASSERT_EQ(listenerLog.events, strings({"ConnectionRequest"}));
        // The ConnectionRequest's request id is the listener's own handle, which Accept takes.
        ASSERT_EQ(listenerLog.requestId, listener.SocketHandle());
    }

    quint16 port = 0;
    Winsock listener;
    EventLog listenerLog{listener};
    QTcpSocket client;
};

TEST_F(WinsockListener, AnnouncesConnectionsAnotherSocketAccepts)
{
    knock();
    Winsock served;
    EventLog servedLog(served);
    // Accepting on another socket raises Connect there, and the listener keeps listening.
    served.Accept(listenerLog.requestId);
    EXPECT_EQ(served.State(), sckConnected);
    EXPECT_EQ(servedLog.events, strings({"Connect"}));
    EXPECT_EQ(served.RemoteHostIP(), kLocal);
    EXPECT_EQ(listener.State(), sckListening);

    client.write("ping");
    ASSERT_TRUE(QTest::qWaitFor([&] { return servedLog.events.size() == 2; }, 3000));
    EXPECT_EQ(servedLog.events.last(), QStringLiteral("DataArrival(4)"));
    EXPECT_EQ(served.GetDataAsString(0), QStringLiteral("ping"));
    EXPECT_TRUE(served.SendData(QStringLiteral("pong"), 0, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() == 4; }, 3000));
    EXPECT_EQ(client.readAll(), QByteArray("pong"));
}

TEST_F(WinsockListener, AcceptWithoutAWaitingConnectionIsAnErrorAndLeavesTheSocketClosed)
{
    Winsock served;
    EventLog servedLog(served);
    served.Accept(listener.SocketHandle());
    // With no connection waiting, Accept raises WouldBlock as its raw code with the accept
    // message, and the socket stays closed.
    EXPECT_EQ(servedLog.events, QStringList{QStringLiteral("Error(%1)").arg(wsa::WouldBlock)});
    EXPECT_TRUE(servedLog.lastErrorText.startsWith(QStringLiteral("Unable to accept incoming connection. ")));
    EXPECT_EQ(served.State(), sckClosed);
    // A handle that is not a socket raises NotASocket.
    served.Accept(4711);
    EXPECT_EQ(servedLog.events.last(), QStringLiteral("Error(%1)").arg(wsa::NotASocket));
}

TEST_F(WinsockListener, ConnectOnAListeningOrConnectedSocketIsAnError)
{
    // Connecting a listening socket raises BadArgument and closes it.
    listener.Connect(kLocal, port, true);
    EXPECT_EQ(listenerLog.events, QStringList{QStringLiteral("Error(%1)").arg(wsa::BadArgument)});
    EXPECT_EQ(listener.State(), sckClosed);

    Winsock socket;
    EventLog log(socket);
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress(kLocal), 0));
    socket.Connect(kLocal, peer.serverPort(), true);
    ASSERT_EQ(socket.State(), sckConnected);
    // Connecting an already connected socket raises AlreadyConnected through the event loop and
    // closes it.
    socket.Connect(kLocal, peer.serverPort(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.isEmpty(); }, 3000));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("Error(%1)").arg(wsa::AlreadyConnected)});
    EXPECT_EQ(socket.State(), sckClosed);
}

TEST_F(WinsockListener, MayAcceptIntoItself)
{
    knock();
    // Accepting into the listener turns it into the connected end. Its listening socket is closed,
    // so the second client below fails.
    listener.Accept(listenerLog.requestId);
    EXPECT_EQ(listener.State(), sckConnected);
    EXPECT_TRUE(listener.SendData(QStringLiteral("me"), 0, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() == 2; }, 3000));
    // The listening socket is gone with the change.
    QTcpSocket second;
    second.connectToHost(QHostAddress(kLocal), port);
    EXPECT_FALSE(second.waitForConnected(1000));
}

TEST(WinsockDatagram, SendsToTheRemoteHostAndPortAndReadsWhatArrived)
{
    Winsock receiver;
    receiver.setProtocol(1);
    const quint16 port = test::refusingPort();
    // A datagram socket is open once bound; it needs no connection to receive.
    receiver.Bind(port, kLocal);
    EXPECT_EQ(receiver.State(), sckOpen);

    Winsock sender;
    EventLog log(sender);
    sender.setProtocol(1);
    sender.Bind(0, kLocal);
    sender.setRemoteHost(kLocal);
    sender.setRemotePort(port);
    // A datagram goes to RemoteHost and RemotePort, and a blocking send raises the same progress
    // and completion events as TCP.
    EXPECT_TRUE(sender.SendData(QStringLiteral("ping"), 0, true));
    EXPECT_EQ(log.events, strings({"SendProgress(4,0)", "SendComplete"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.BytesReceived() == 4; }, 3000));
    EXPECT_EQ(receiver.GetDataAsString(0), QStringLiteral("ping"));

    // Connected, the datagram socket announces arrivals.
    EventLog receiverLog(receiver);
    receiver.Connect(kLocal, 9, false);
    // A datagram connect completes at once, with no wait for the event loop.
    EXPECT_EQ(receiver.State(), sckConnected);
    EXPECT_TRUE(sender.SendData(QStringLiteral("again"), 0, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !receiverLog.events.isEmpty(); }, 3000));
    EXPECT_EQ(receiverLog.events, strings({"DataArrival(5)"}));
}

TEST(WinsockProperties, StoreWhatTheyAreGiven)
{
    Winsock socket;
    EXPECT_EQ(socket.State(), sckClosed);
    EXPECT_EQ(socket.SocketHandle(), 0);
    EXPECT_EQ(socket.Protocol(), 0);
    EXPECT_EQ(socket.TextMode(), 0);

    socket.setRemotePort(40000);
    EXPECT_EQ(socket.RemotePort(), 40000);
    // The port is kept modulo 65536: 70000 minus 65536 gives 4464.
    socket.setRemotePort(70000);
    EXPECT_EQ(socket.RemotePort(), 4464);
    socket.setLocalPort(1234);
    // Binding with port 5000 leaves LocalPort at the 1234 set earlier; the socket is open.
    socket.Bind(5000, QString());
    EXPECT_EQ(socket.LocalPort(), 1234);
    EXPECT_EQ(socket.State(), sckOpen);

    socket.setRemoteHost(QStringLiteral("127.1.1.5"));
    EXPECT_EQ(socket.RemoteHost(), QStringLiteral("127.1.1.5"));
    EXPECT_EQ(socket.RemoteHostIP(), QStringLiteral("127.1.1.5"));
    socket.setRemoteHost(QStringLiteral("unknown.invalid"));
    // RemoteHostIP resolves the stored host, so an unknown name gives an empty string.
    EXPECT_EQ(socket.RemoteHostIP(), QString());

    socket.UserData = QStringLiteral("mine");
    EXPECT_EQ(socket.UserData.toString(), QStringLiteral("mine"));
}

TEST(WinsockProperties, TimeoutsNeedASocketAndAPositiveValue)
{
    Winsock socket;
    ApiError failure(0, {}, {});
    EXPECT_EQ(socket.SendTimeout(), 0);
    // A negative value is refused with kErrInvalidPropertyValue. A valid value on a socket that
    // was never made gives NotASocket.
    EXPECT_FALSE(socket.setSendTimeout(-1, &failure));
    EXPECT_EQ(failure.number, kErrInvalidPropertyValue);
    EXPECT_FALSE(socket.setReceiveTimeout(100, &failure));
    EXPECT_EQ(failure.number, wsa::NotASocket);
    socket.Bind();
    EXPECT_TRUE(socket.setSendTimeout(250));
    EXPECT_TRUE(socket.setReceiveTimeout(300));
    EXPECT_EQ(socket.SendTimeout(), 250);
    EXPECT_EQ(socket.ReceiveTimeout(), 300);
    // Closing resets the timeout to 0.
    socket.CloseConnection();
    EXPECT_EQ(socket.SendTimeout(), 0);
}

TEST(WinsockProperties, AnUnknownProtocolMakesNoSocket)
{
    Winsock socket;
    EventLog log(socket);
    // Protocol 5 is stored, but Connect then makes no socket, stays closed and raises no event.
    socket.setProtocol(5);
    EXPECT_EQ(socket.Protocol(), 5);
    socket.Connect(kLocal, 23, false);
    QTest::qWait(20);
    EXPECT_EQ(socket.State(), sckClosed);
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(WinsockTest, AnEventReceiverReplacesTheSignals)
{
    struct Receiver : IWinsockEvents {
        void Connect(Winsock& caller) override { callers << &caller; }
        QList<Winsock*> callers;
    };
    auto receiver = std::make_shared<Receiver>();
    // With an event receiver set, events go to it instead of the signals, so the log stays empty.
    // The receiver gets the calling socket.
    socket.EventHandler = receiver;
    socket.Connect(kLocal, server.serverPort(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !receiver->callers.isEmpty(); }, 3000));
    EXPECT_EQ(receiver->callers, QList<Winsock*>{&socket});
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(WinsockTest, TracesNameEachNotificationAndEvent)
{
    // Static, because the message handler must be a lambda without captures to become a
    // QtMessageHandler.
    static QStringList traces;
    traces.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("ordel.net.winsock.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                                                const QString& text) {
        if (QLatin1String(context.category) == QLatin1String("ordel.net.winsock"))
            traces << text;
    });
    {
        Winsock socket;
        socket.Connect(kLocal, server.serverPort(), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.State() == sckConnected; }, 3000));
        // A connect traces the notification with its request id, its kind and the raised event, in
        // that order, and nothing else.
        const QStringList expected = {QStringLiteral("ErrorCode=0; RequestID=%1").arg(socket.SocketHandle()),
                                      QStringLiteral("FD_CONNECT"), QStringLiteral("RaiseEvent(2)")};
        EXPECT_EQ(traces, expected);
    }
    // Destroying the socket at the end of the block adds a last trace.
    EXPECT_EQ(traces.last(), QStringLiteral("Terminating object instance."));
    // Restores the handler and the filter rules so later tests log as before.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
} // namespace ordel

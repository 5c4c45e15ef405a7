#pragma once

#include "net/icmp_transport.h"
#include "net/target_guard.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace ordel::sim {

// Echo transports for tests: answers come from a script, every request is
// recorded. A target the target guard refuses gets no answer, as on the
// real socket.
struct FakeEcho {
    struct Request {
        quint32 address;
        int timeToLive;
        QByteArray data;
        int timeoutMs;
    };

    // Answers by address asked; an address not in the table stays silent.
    QHash<quint32, EchoReply> answers;
    // When set, asked instead of the table (trace routes answer by TTL).
    std::function<std::optional<EchoReply>(quint32 address, int timeToLive)> answer;
    // Runs at each request, before it is answered (a test clicks Stop here).
    std::function<void(quint32 address)> onEcho;
    // Non-zero: the transport cannot be opened, with this error.
    int openError = 0;

    QList<Request> requests;
    int opens = 0;
    int closes = 0;

    // An answer from the address itself.
    static EchoReply from(quint32 address, qint32 ttl = 64, qint32 ms = 1)
    {
        return EchoReply{address, 0, ttl, ms, 32};
    }
};

class FakeIcmpTransport final : public IcmpTransport {
public:
    explicit FakeIcmpTransport(std::shared_ptr<FakeEcho> script)
        : script_(std::move(script))
    {
    }

    bool open(int& error) override
    {
        ++script_->opens;
        error = script_->openError;
        return error == 0;
    }
    void close() override { ++script_->closes; }

    std::optional<EchoReply> echo(quint32 address, int timeToLive, QByteArrayView data, int timeoutMs) override
    {
        const std::shared_ptr<FakeEcho> script = script_;
        script->requests.append({address, timeToLive, data.toByteArray(), timeoutMs});
        if (script->onEcho)
            script->onEcho(address);
        if (checkNetTarget(address, NetPath::IcmpEcho) != TargetVerdict::Allowed)
            return std::nullopt;
        if (script->answer)
            return script->answer(address, timeToLive);
        const auto it = script->answers.constFind(address);
        if (it == script->answers.constEnd())
            return std::nullopt;
        return *it;
    }

private:
    std::shared_ptr<FakeEcho> script_;
};

// Every echo object made while it lives sends through a fake transport
// following script.
class FakeEchoScope {
public:
    FakeEchoScope()
    {
        setIcmpTransportFactory([s = script] { return std::make_unique<FakeIcmpTransport>(s); });
    }
    ~FakeEchoScope() { setIcmpTransportFactory({}); }
    FakeEchoScope(const FakeEchoScope&) = delete;
    FakeEchoScope& operator=(const FakeEchoScope&) = delete;

    std::shared_ptr<FakeEcho> script = std::make_shared<FakeEcho>();
};

} // namespace ordel::sim

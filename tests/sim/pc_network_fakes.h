#pragma once

#include "net/pc_network_arp.h"
#include "net/pc_network_info.h"
#include "net/target_guard.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <functional>

namespace ordel::sim {

// The neighbours' hardware addresses from a table; every question is
// recorded. A target the target guard refuses gets no answer. Installed for
// its lifetime.
class FakeArpResolver final : public ArpResolver {
public:
    FakeArpResolver() { setArpResolver(this); }
    ~FakeArpResolver() override { setArpResolver(nullptr); }
    FakeArpResolver(const FakeArpResolver&) = delete;
    FakeArpResolver& operator=(const FakeArpResolver&) = delete;

    std::optional<QByteArray> hardwareAddress(quint32 address) override
    {
        asked.append(address);
        if (onAsk)
            onAsk(address);
        if (checkNetTarget(address, NetPath::ArpTrigger) != TargetVerdict::Allowed)
            return std::nullopt;
        const auto it = table.constFind(address);
        if (it == table.constEnd())
            return std::nullopt;
        return *it;
    }

    QHash<quint32, QByteArray> table;
    QList<quint32> asked;
    std::function<void(quint32 address)> onAsk;
};

// The computer's network as a test describes it. Installed for its
// lifetime.
class FakeNetworkInfo final : public NetworkInfoSource {
public:
    FakeNetworkInfo() { setNetworkInfoSource(this); }
    ~FakeNetworkInfo() override { setNetworkInfoSource(nullptr); }
    FakeNetworkInfo(const FakeNetworkInfo&) = delete;
    FakeNetworkInfo& operator=(const FakeNetworkInfo&) = delete;

    NetworkRead networkParams(FixedInfo& info) override
    {
        info = fixed;
        return paramsRead;
    }
    NetworkRead adaptersInfo(QList<AdapterInfo>& list) override
    {
        list = adapters;
        return adaptersRead;
    }

    FixedInfo fixed;
    QList<AdapterInfo> adapters;
    NetworkRead paramsRead;
    NetworkRead adaptersRead;
};

} // namespace ordel::sim

/*
 * Puts the emulated module on the master side of a pseudo-terminal, so the program opens the slave
 * path as its serial port. A read notifier passes each incoming chunk to module.receive. The
 * module's output arrives through transmit, goes into a pending buffer, and is written as far as
 * the terminal accepts; a write notifier is enabled only while bytes remain. An optional second
 * terminal carries the customer bus, and its answers are written straight back.
 */
#include "sim/pty_module.h"

#include <QSocketNotifier>
#include <QTimer>

namespace ordel::sim {

PtyModule::PtyModule()
{
    // The clock starts before the open check, so the now() times that callAt uses count from
    // construction.
    clock_.start();
    if (!pty_.isOpen())
        return;
    // The module is attached only when the terminal is open; the destructor detaches it.
    module.attach(this);
    readNotifier_ = new QSocketNotifier(pty_.masterFd(), QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, [this] {
        const QByteArray bytes = pty_.readMaster();
        if (!bytes.isEmpty())
            module.receive(bytes);
    });
    writeNotifier_ = new QSocketNotifier(pty_.masterFd(), QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { flushPending(); });
}

PtyModule::~PtyModule()
{
    module.attach(nullptr);
}

QString PtyModule::portsValue(const QString& deviceName) const
{
    return deviceName + QLatin1Char('=') + pty_.slavePath();
}

bool PtyModule::addBus()
{
    // A second call reports on the existing pair instead of opening another.
    if (bus_)
        return bus_->isOpen();
    bus_ = std::make_unique<PtyPair>();
    if (!bus_->isOpen())
        return false;
    auto* notifier = new QSocketNotifier(bus_->masterFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        const QByteArray answer = module.receiveBus(bus_->readMaster());
        // The bus's answer is a few bytes: the terminal's queue takes them.
        if (!answer.isEmpty())
            bus_->writeMaster(answer);
    });
    return true;
}

QString PtyModule::busSlavePath() const
{
    return bus_ ? bus_->slavePath() : QString();
}

void PtyModule::callAt(qint64 atMs, std::function<void()> fn)
{
    // The delay is clamped at zero, so a time already past fires on the next pass of the event
    // loop.
    QTimer::singleShot(static_cast<int>(std::max<qint64>(0, atMs - now())), Qt::PreciseTimer, this, std::move(fn));
}

void PtyModule::transmit(QByteArrayView bytes, uint32_t)
{
    // A pseudo-terminal cannot carry line errors; the bytes go as they are.
    pending_.append(bytes);
    flushPending();
}

void PtyModule::flushPending()
{
    if (!pty_.isOpen())
        return;
    // The terminal may take only part of the buffer; the rest stays pending until the write
    // notifier fires.
    const qint64 n = pty_.writeMaster(pending_);
    pending_.remove(0, n);
    writeNotifier_->setEnabled(!pending_.isEmpty());
}

void PtyModule::hangUp()
{
    // Both notifiers are turned off and the buffer dropped first, so nothing is read or flushed on
    // the hung-up line.
    readNotifier_->setEnabled(false);
    writeNotifier_->setEnabled(false);
    pending_.clear();
    pty_.hangUp();
}

std::optional<int> PtyModule::pcBaud()
{
    const int baud = pty_.slaveBaud();
    // A baud rate of zero or less counts as unknown and yields nullopt.
    return baud > 0 ? std::optional<int>(baud) : std::nullopt;
}

} // namespace ordel::sim

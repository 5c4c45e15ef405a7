/*
 * Turns bytes from the PC into timed commands and timed replies for the emulated module. receive()
 * gives each byte an arrival time, assembles CR-ended lines and schedules process() on the wire's
 * clock at the moment the CR arrives. process() logs the command, applies any planned fault, runs
 * the command on the module state and schedules the reply in chunks through transmitAt. rxFreeUs_
 * and txFreeUs_ keep the receiving and sending sides busy in order, so later bytes queue behind
 * earlier ones. Each scheduled callback holds a weak copy of alive_ and does nothing once the
 * emulator has been destroyed.
 */
#include "sim/module_emulator.h"

#include "sim/module_learn.h"
#include "sim/module_model.h"
#include "sim/module_replies.h"

#include "link/line_errors.h"
#include "link/port_settings.h"

#include <cmath>

namespace ordel::sim {
namespace {

// Rounds microseconds up to whole milliseconds so nothing is delivered before it has fully
// arrived: 1001 us gives 2 ms, 1000 us gives 1 ms.
qint64 msCeil(qint64 us)
{
    return (us + 999) / 1000;
}

// A byte that would make the line longer than this clears it instead, dropping both the overlong
// command and that byte.
constexpr qsizetype kLineLimit = 1024;

// A hex digit with the lowest bit of its value flipped; anything else as it is.
char flippedHexDigit(char c)
{
    bool ok = false;
    // Parses the single character as hex: 'A' is 10, 10 ^ 1 = 11 gives 'B', '7' gives '6'; 'G'
    // fails to parse and is returned as it is.
    const int value = QByteArray(1, c).toInt(&ok, 16);
    return ok ? QByteArray::number(value ^ 1, 16).toUpper().at(0) : c;
}

} // namespace

ModuleEmulator::ModuleEmulator() = default;
ModuleEmulator::~ModuleEmulator() = default;

QList<QByteArray> ModuleEmulator::commandTexts() const
{
    QList<QByteArray> out;
    for (const Command& c : commands_)
        out << c.text;
    return out;
}

double ModuleEmulator::byteUs() const
{
    const int rate = baudForCode(state_.pcLine().baud);
    // Ten bit times in microseconds: at 9600 baud 10e6 / 9600 is about 1041.7 us per byte; a rate
    // code with no known rate gives 0, meaning no delay.
    return rate > 0 ? 10e6 / rate : 0.0;
}

bool ModuleEmulator::deafAt(qint64 ms) const
{
    return deafForever_ || ms < deafUntilMs_;
}

QByteArray ModuleEmulator::receiveBus(QByteArrayView bytes)
{
    constexpr qsizetype kFrameSize = 10;
    busLine_.append(bytes);
    QByteArray answer;
    // Leftover bytes short of a frame wait in busLine_ for the next call; each frame's
    // contribution to the answer is busAnswer as it stands right after that frame was handled.
    while (busLine_.size() >= kFrameSize) {
        const QByteArray frame = busLine_.left(kFrameSize);
        handleBusFrame(state_, frame);
        if (onBusFrame)
            onBusFrame(frame);
        busLine_.remove(0, kFrameSize);
        answer += state_.customer.busAnswer;
    }
    return answer;
}

void ModuleEmulator::receive(QByteArrayView bytes)
{
    if (!wire_)
        return;
    // The wire's clock is in ms; byte times are kept in microseconds so rounding does not pile up.
    const qint64 nowUs = wire_->now() * 1000;
    const ModulePortSetting line = state_.pcLine();
    const auto pcBaud = wire_->pcBaud();
    // Only checked when the wire reports the PC's rate; a mismatch also discards any partly
    // received line.
    if (pcBaud && *pcBaud != baudForCode(line.baud)) {
        // At the wrong rate the module makes nothing of the bytes.
        line_.clear();
        return;
    }
    const auto pcParity = wire_->pcParity();
    // A parity mismatch does not stop the command; it only marks the reply with a parity error
    // later.
    const bool parityMismatch = pcParity && *pcParity != line.parity;
    const double perByte = throttle_ ? byteUs() : 0.0;
    for (const char ch : bytes) {
        // Each byte ends one byte time after the later of now and the previous byte's end, so a
        // burst is spread out: at 9600 baud three bytes sent together arrive at now plus 1042,
        // 2084 and 3126 us.
        const qint64 arrivalUs = std::max(rxFreeUs_, nowUs) + static_cast<qint64>(std::llround(perByte));
        rxFreeUs_ = arrivalUs;
        // A byte arriving while the module is deaf is lost and takes the partial line with it.
        if (deafAt(msCeil(arrivalUs))) {
            line_.clear();
            continue;
        }
        if (ch == '\r') {
            const QByteArray command = std::exchange(line_, QByteArray());
            // A bare CR is ignored and produces no command.
            if (command.isEmpty())
                continue;
            // The weak pointer lets the scheduled call notice that the emulator was destroyed
            // before its time came.
            std::weak_ptr<int> alive = alive_;
            wire_->callAt(msCeil(arrivalUs), [this, alive, command, parityMismatch] {
                if (!alive.expired())
                    process(command, parityMismatch);
            });
        } else if (line_.isEmpty() && (ch == '\n' || ch == '\0')) {
            // LF or NUL at the start of a line is skipped, so CR LF line endings do not put an LF
            // at the front of the next command.
            continue;
        } else if (line_.size() < kLineLimit) {
            line_.append(ch);
        } else {
            line_.clear();
        }
    }
}

void ModuleEmulator::process(const QByteArray& command, bool parityMismatch)
{
    if (!wire_)
        return;
    const qint64 nowMs = wire_->now();
    // Checked again at processing time, since a Hang handled earlier in the same millisecond may
    // have made the module deaf after this CR was heard.
    if (deafAt(nowMs))
        return;
    // whileReplying is true when this command is processed before the previous reply has finished
    // going out.
    commands_.append({nowMs, command, nowMs * 1000 < txFreeUs_});

    const std::optional<Fault> fault = faults_.take(command);
    // kind is only consulted where fault is set; without a fault the command runs normally.
    const FaultKind kind = fault ? fault->kind : FaultKind::Silence;
    // HangUp makes the module deaf for good and has the wire report the line dead; onCommand gets
    // an empty reply.
    if (fault && kind == FaultKind::HangUp) {
        deafForever_ = true;
        if (onCommand)
            onCommand(command, {});
        wire_->hangUp();
        return;
    }
    if (fault && (kind == FaultKind::Silence || kind == FaultKind::Hang)) {
        if (kind == FaultKind::Hang) {
            // A positive value deafens until now plus that many ms, e.g. 500 at 100 ms lasts until
            // 600 ms; zero or negative deafens for good.
            if (fault->value > 0)
                deafUntilMs_ = nowMs + fault->value;
            else
                deafForever_ = true;
        }
        if (onCommand)
            onCommand(command, {});
        return;
    }

    ModuleResponse response;
    // Refuse skips the command handler, so the module state is left unchanged.
    if (fault && kind == FaultKind::Refuse)
        response.reply = kModuleError;
    else
        response = handleModuleCommand(state_, command);

    QByteArray reply = response.reply;
    // Line error bits start from the parity mismatch; a LineError fault ORs its own bits in.
    uint32_t errors = parityMismatch ? LineError::RxParity : 0u;
    qint64 lateMs = 0;
    qint64 splitMs = -1;
    if (fault) {
        switch (kind) {
        case FaultKind::Garbage:
            for (char& c : reply) {
                // Each reply byte is replaced from a fixed pseudo-random sequence; the seed
                // carries over between commands, so a run is repeatable yet successive garbage
                // replies differ.
                garbageSeed_ = garbageSeed_ * 1103515245u + 12345u;
                c = static_cast<char>(garbageSeed_ >> 16);
            }
            break;
        case FaultKind::WrongPage:
            if (command.startsWith("PXED") && reply.size() > 2) {
                // The next page number, wrapped into 0-127: page 7F gives 00; for a write echo
                // those two upper-case hex digits overwrite the first two characters of the reply.
                const int other = (command.mid(4, 2).toInt(nullptr, 16) + 1) & 0x7F;
                reply = dumpReply(state_, other, other);
            } else if (command.startsWith("PXEP") && reply.size() > 2) {
                const int other = (command.mid(4, 2).toInt(nullptr, 16) + 1) & 0x7F;
                reply.replace(0, 2, QByteArray::number(other, 16).toUpper().rightJustified(2, '0'));
            }
            break;
        case FaultKind::ShortEcho:
            reply = kModuleOk;
            break;
        case FaultKind::LineError:
            errors |= static_cast<uint32_t>(fault->value);
            break;
        case FaultKind::Split:
            splitMs = fault->value;
            break;
        case FaultKind::Late:
            lateMs = fault->value;
            break;
        case FaultKind::Answer:
            reply = fault->text;
            break;
        case FaultKind::BadCrc:
            if (command == "PXE8")
                reply = pageCrcList(state_, static_cast<int>(fault->value));
            break;
        case FaultKind::Flip:
            // An offset outside the reply leaves it unchanged; the same holds for Drop.
            if (fault->value >= 0 && fault->value < reply.size())
                reply[fault->value] = flippedHexDigit(reply[fault->value]);
            break;
        case FaultKind::Drop:
            if (fault->value >= 0 && fault->value < reply.size())
                reply.remove(fault->value, 1);
            break;
        default:
            break;
        }
    }
    if (onCommand)
        onCommand(command, reply);

    // The reply goes out at the settings in force when the command came.
    const double perByte = throttle_ ? byteUs() : 0.0;
    // The reply starts after the turnaround plus any Late delay, but never before the previous
    // reply has finished: at 100 ms with 20 ms turnaround and a previous reply ending at 125000
    // us, it starts at 125000 us.
    qint64 atUs = std::max(nowMs * 1000 + (turnaroundMs_ + lateMs) * 1000, txFreeUs_);
    // Chunks of about 5 ms of line time: at 9600 baud 5000 / 1041.7 gives 4 bytes; without
    // throttling the whole reply is one chunk.
    const qsizetype chunk = perByte > 0 ? std::max<qsizetype>(1, static_cast<qsizetype>(5000 / perByte)) : reply.size();
    for (qsizetype i = 0; i < reply.size();) {
        qsizetype n = std::min(chunk, reply.size() - i);
        // For Split the chunk ending before the midpoint is cut there, then the split gap is
        // added: a 7-byte reply goes out as 3 bytes, a pause, then 4.
        if (splitMs >= 0 && i < reply.size() / 2)
            n = std::min(n, reply.size() / 2 - i);
        const qint64 endUs = atUs + static_cast<qint64>(std::llround(perByte * static_cast<double>(n)));
        // Each chunk is delivered at the time its last byte would have arrived.
        transmitAt(endUs, reply.mid(i, n), errors);
        atUs = endUs;
        i += n;
        if (splitMs >= 0 && i == reply.size() / 2)
            atUs += splitMs * 1000;
    }
    txFreeUs_ = atUs;

    if (response.portChange) {
        const auto [port, setting] = *response.portChange;
        // Applied only after the reply was timed with byteUs(), so the reply keeps the old rate;
        // port 2 maps to index 1, any other port to index 0.
        state_.ports[port == 2 ? 1 : 0] = setting;
    }
    if (response.deafMs > 0)
        deafUntilMs_ = msCeil(atUs) + response.deafMs;
    if (!state_.learn.pending.isEmpty())
        transmitLearnedCode(atUs);
}

void ModuleEmulator::transmitAt(qint64 atUs, QByteArray bytes, uint32_t errors)
{
    std::weak_ptr<int> alive = alive_;
    wire_->callAt(msCeil(atUs), [this, alive, bytes = std::move(bytes), errors] {
        // wire_ is checked too, since the emulator may have been detached after the call was
        // scheduled.
        if (!alive.expired() && wire_)
            wire_->transmit(bytes, errors);
    });
}

void ModuleEmulator::transmitLearnedCode(qint64 fromUs)
{
    // Taken out now so a later command cannot send the same code a second time.
    const QByteArray code = std::exchange(state_.learn.pending, QByteArray());
    const int session = state_.learn.session;
    std::weak_ptr<int> alive = alive_;
    wire_->callAt(msCeil(fromUs) + state_.learn.delayMs, [this, alive, code, session] {
        // Nothing is sent if PIL5 or another learn command came during the delay.
        if (alive.expired() || !wire_ || !learnStillOn(state_, session))
            return;
        const double perByte = throttle_ ? byteUs() : 0.0;
        const qint64 startUs = std::max(wire_->now() * 1000, txFreeUs_);
        // The code goes out after anything still being sent, and txFreeUs_ moves past it so later
        // replies queue behind it.
        txFreeUs_ = startUs + static_cast<qint64>(std::llround(perByte * static_cast<double>(code.size())));
        transmitAt(txFreeUs_, code, 0);
    });
}

} // namespace ordel::sim

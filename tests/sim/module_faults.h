#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace ordel::sim {

// Misbehaviour the emulator can be told to show for commands that start with
// a given text.
enum class FaultKind {
    Silence,   // the command is lost: not carried out, no reply
    Garbage,   // carried out; the reply is replaced by as many random bytes
    WrongPage, // carried out; a dump or a write echo names the next page
    ShortEcho, // carried out; the reply is just "OK"
    Refuse,    // not carried out; the reply is "ERROR"
    Hang,      // not carried out, no reply, and the module ignores the line for `value` ms (0: for good)
    LineError, // carried out; the reply arrives with the LineError bits in `value` (simulated ports only)
    Split,     // carried out; the reply comes in two halves `value` ms apart
    Late,      // carried out; the reply starts `value` ms later than it would
    Answer,    // carried out; the reply is replaced by `text` (empty: no reply)
    HangUp,    // not carried out; the PC's port hangs up for good (an adapter pulled)
    BadCrc,    // carried out; a page checksum list ("PXE8") gives page `value` a wrong checksum
    Flip,      // carried out; the hex digit at offset `value` of the reply arrives changed (its lowest bit)
    Drop,      // carried out; the character at offset `value` of the reply is lost on the way
};

struct Fault {
    Fault(QByteArray prefix = {}, FaultKind kind = FaultKind::Silence, int times = 1, qint64 value = 0,
          QByteArray text = {})
        : prefix(std::move(prefix))
        , kind(kind)
        , times(times)
        , value(value)
        , text(std::move(text))
    {
    }
    QByteArray prefix; // empty: any command
    FaultKind kind;
    int times;         // how many matching commands it hits; -1 all
    qint64 value;
    QByteArray text;
};

// The faults in force, each used up after its count of hits.
class FaultPlan {
public:
    void add(Fault fault) { faults_.append(std::move(fault)); }
    void clear() { faults_.clear(); }
    bool isEmpty() const { return faults_.isEmpty(); }
    // The first fault that applies to this command, counted as one hit.
    std::optional<Fault> take(const QByteArray& command);

    // Reads "PREFIX:kind[:value[:times]]" as the stand-alone program takes it,
    // e.g. "PXED05:silence", "V:late:200:-1", "PPM1:answer:NO"; for answer the
    // value is the reply text (CR LF is added).
    static std::optional<Fault> parse(const QString& text);

private:
    QList<Fault> faults_;
};

} // namespace ordel::sim

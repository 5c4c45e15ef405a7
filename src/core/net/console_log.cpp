#include "net/console_log.h"

namespace ordel {
namespace {

// A line longer than this that has not ended moves into the log in parts;
// the tail kept back lets the next arrival complete a word.
constexpr qsizetype kOpenLimit = 1024;
constexpr qsizetype kOpenTail = 64;

void hideFrom(QByteArray& line, qsizetype start)
{
    for (qsizetype i = start; i < line.size(); ++i)
        if (line[i] != '\r' && line[i] != '\n')
            line[i] = '*';
}

// Masks one line (or the part of one received so far). masked says that
// the line's earlier part held a password, and is set when this part does.
QByteArray maskLine(QByteArrayView text, bool& masked)
{
    QByteArray line = text.toByteArray();
    if (masked) {
        hideFrom(line, 0);
        return line;
    }
    const QByteArray lower = line.toLower();
    const qsizetype word = lower.indexOf("password");
    const qsizetype admin = lower.indexOf("set admin ");
    if (word >= 0) {
        qsizetype start = word + 8;
        if (start < line.size() && line[start] == ':')
            ++start;
        hideFrom(line, start);
        masked = true;
    } else if (admin >= 0) {
        // An echo of the command that sets the login: user, password, device.
        const qsizetype afterUser = line.indexOf(' ', admin + 10);
        hideFrom(line, afterUser < 0 ? line.size() : afterUser + 1);
        masked = true;
    }
    return line;
}

} // namespace

QByteArray maskConsolePasswords(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        bool masked = false;
        out += maskLine(text.sliced(start, end - start), masked);
        start = end;
    }
    return out;
}

ConsoleLog::ConsoleLog(qsizetype maxLength)
    : maxLength_(maxLength)
{
}

void ConsoleLog::append(QByteArrayView received)
{
    open_ += received;
    for (qsizetype end = open_.indexOf('\n'); end >= 0; end = open_.indexOf('\n')) {
        lines_ += maskLine(QByteArrayView(open_).first(end + 1), openMasked_);
        open_.remove(0, end + 1);
        openMasked_ = false;
    }
    if (open_.size() > kOpenLimit) {
        // Judged as a whole, so a password word anywhere in it masks the rest.
        const QByteArray masked = maskLine(open_, openMasked_);
        lines_ += masked.first(masked.size() - kOpenTail);
        open_.remove(0, open_.size() - kOpenTail);
    }
    if (lines_.size() > maxLength_)
        lines_.remove(0, lines_.size() - maxLength_);
}

QByteArray ConsoleLog::text() const
{
    bool masked = openMasked_;
    const QByteArray all = lines_ + maskLine(open_, masked);
    return all.size() > maxLength_ ? all.right(maxLength_) : all;
}

} // namespace ordel

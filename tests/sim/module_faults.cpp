/*
 * Matches planned faults to commands and reads fault descriptions from text. take() walks the
 * faults in the order they were added, uses the first whose prefix starts the command and counts
 * down its remaining hits. parse() turns a colon-separated description into a Fault, rejecting any
 * part it cannot read.
 */
#include "sim/module_faults.h"

#include <QStringList>

namespace ordel::sim {

std::optional<Fault> FaultPlan::take(const QByteArray& command)
{
    for (qsizetype i = 0; i < faults_.size(); ++i) {
        Fault& f = faults_[i];
        if (!command.startsWith(f.prefix))
            continue;
        const Fault hit = f;
        // A negative count never runs out; a count of 2 lets the fault hit twice and then removes
        // it.
        if (f.times > 0 && --f.times == 0)
            faults_.removeAt(i);
        return hit;
    }
    return std::nullopt;
}

std::optional<Fault> FaultPlan::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    static const QList<QPair<QString, FaultKind>> kinds = {
        {QStringLiteral("silence"), FaultKind::Silence}, {QStringLiteral("garbage"), FaultKind::Garbage},
        {QStringLiteral("wrongpage"), FaultKind::WrongPage}, {QStringLiteral("shortecho"), FaultKind::ShortEcho},
        {QStringLiteral("refuse"), FaultKind::Refuse}, {QStringLiteral("hang"), FaultKind::Hang},
        {QStringLiteral("lineerror"), FaultKind::LineError}, {QStringLiteral("split"), FaultKind::Split},
        {QStringLiteral("late"), FaultKind::Late}, {QStringLiteral("answer"), FaultKind::Answer},
        {QStringLiteral("hangup"), FaultKind::HangUp}, {QStringLiteral("badcrc"), FaultKind::BadCrc},
        {QStringLiteral("flip"), FaultKind::Flip}, {QStringLiteral("drop"), FaultKind::Drop},
    };
    Fault f;
    f.prefix = parts[0].toLatin1();
    bool found = false;
    for (const auto& k : kinds)
        if (k.first == parts[1].toLower()) {
            f.kind = k.second;
            found = true;
        }
    if (!found)
        return std::nullopt;
    bool ok = true;
    // For answer the third part is reply text; for every other kind it must be a number, or the
    // whole description is rejected.
    if (f.kind == FaultKind::Answer && parts.size() > 2)
        f.text = parts[2].toLatin1() + "\r\n";
    else if (parts.size() > 2)
        f.value = parts[2].toLongLong(&ok);
    if (ok && parts.size() > 3)
        f.times = parts[3].toInt(&ok);
    // A count of 0 is rejected along with any part that failed to parse.
    if (!ok || f.times == 0)
        return std::nullopt;
    return f;
}

} // namespace ordel::sim

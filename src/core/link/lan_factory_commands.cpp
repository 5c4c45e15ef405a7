/*
 * Sends the network module's factory values over the serial link as "PA" commands, and checks
 * beforehand whether the project's values can go out. WriteLanSettings sends the addresses, port,
 * IP mode and logins in that fixed order through sendLan and stops at the first failure.
 * unsendableLanSettings runs the same text conversions (NormalizeIpAddress, lanListenPortText,
 * lanLoginText), so its verdict matches what would really be sent. LanFactoryCommand then makes
 * the module take on the stored values.
 */
#include "link/lan_factory_commands.h"

#include "base/cp1252.h"
#include "link/link_wait.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "net/lan_field_checks.h"

namespace ordel {
namespace {

constexpr qint64 kPauseMs = 500;
constexpr qsizetype kMaxLoginLength = 10;

// Sends one checked "PA" command; the pause follows an accepted one.
bool sendLan(QByteArrayView word, QByteArrayView argument)
{
    QByteArray command = word.toByteArray();
    command += argument;
    command += '\r';
    const bool accepted = SendCheckedLanCommand(command);
    // The 500 ms sleep runs only after an accepted command. A refusal returns at once.
    if (accepted)
        sleepStill(kPauseMs);
    return accepted;
}

// The decimal number in a text, blanks skipped wherever they stand, digits
// read up to the first other character; 0 when there is none.
long long leadingNumber(QByteArrayView text)
{
    long long value = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        // The value is capped at 1,000,000,000 so a long run of digits cannot overflow. For
        // example, " 1 2" reads as 12.
        value = std::min<long long>(value * 10 + (c - '0'), 1'000'000'000LL);
    }
    return value;
}

// The listen port as it is sent; empty when the text is not exactly 4
// characters long.
QByteArray lanListenPortText(QByteArrayView port)
{
    if (port.size() != 4)
        return {};
    // Without a blank, the text goes out exactly as stored.
    if (!port.contains(' '))
        return port.toByteArray();
    // For example, " 80 " reads as 80 and goes out as "0080", and four blanks read as 0 and become
    // "6001".
    const QByteArray digits = QByteArray::number(leadingNumber(port)).rightJustified(4, '0').right(4);
    return digits == "0000" ? QByteArray("6001") : digits;
}

// The user name or password as it is sent.
QByteArray lanLoginText(QByteArrayView text) { return trimBlanks(text).left(kMaxLoginLength); }

// At the module a blank or a control character would end the command early
// or start another one.
bool sendableArgument(QByteArrayView argument) { return !holdsBlankOrControl(fromCp1252(argument)); }

} // namespace

bool WriteLanSettings(QByteArrayView ip, QByteArrayView mask, QByteArrayView gateway, QByteArrayView port,
                      int16_t ipMode, QByteArrayView user, QByteArrayView password, QString& failedField)
{
    failedField.clear();

    struct Address {
        QByteArrayView text;
        const char* word;
        const char* name;
    };
    const Address addresses[] = {
        {ip, "PAIP", "IP Address"},
        {mask, "PASM", "Subnet mask"},
        {gateway, "PADG", "Gateway"},
    };
    for (const Address& a : addresses) {
        const QByteArray dotted = NormalizeIpAddress(a.text);
        // A text that is no dotted quad stops the call with failedField left empty, before that
        // address's command is sent.
        if (dotted.isEmpty())
            return false;
        if (!sendLan(a.word, dotted)) {
            failedField = QLatin1String(a.name);
            return false;
        }
    }

    const QByteArray listenPort = lanListenPortText(port);
    if (listenPort.isEmpty())
        return false;
    // lanListenPortText leaves no blank in a converted port, but a control character can remain,
    // and it stops the call before sending.
    if (!sendableArgument(listenPort) || !sendLan("PALP", listenPort)) {
        failedField = QStringLiteral("Listenport");
        return false;
    }

    // A mode above 1 stops with no field named, a negative one names "DHCP/Static", and only 0 and
    // 1 reach the module.
    if (ipMode > 1)
        return false;
    if (ipMode < 0) {
        failedField = QStringLiteral("DHCP/Static");
        return false;
    }
    // 0 sends "PAMS" and 1 sends "PAMD", each with no argument.
    if (!sendLan(ipMode == 0 ? "PAMS" : "PAMD", {})) {
        failedField = QStringLiteral("IP mode");
        return false;
    }

    struct Login {
        QByteArrayView text;
        const char* word;
        const char* name;
    };
    const Login logins[] = {
        {user, "PAAU", "Username"},
        {password, "PAAP", "Password"},
    };
    for (const Login& l : logins) {
        const QByteArray value = lanLoginText(l.text);
        // An empty value, such as a name of blanks only, names its field without sending anything.
        if (value.isEmpty() || !sendableArgument(value) || !sendLan(l.word, value)) {
            failedField = QLatin1String(l.name);
            return false;
        }
    }
    return true;
}

bool WriteLanSettings(const NetworkSettings& s, QString& failedField)
{
    // raw() passes the stored blank-padded texts. Trimming and normalizing happen in the overload
    // above.
    return WriteLanSettings(s.FactoryIp.raw(), s.FactoryMask.raw(), s.FactoryGateway.raw(), s.FactoryPort.raw(),
                            s.FactoryIpMode, s.FactoryUser.raw(), s.FactoryPassword.raw(), failedField);
}

std::optional<FieldWarning> unsendableLanSettings(const NetworkSettings& s)
{
    LanFactoryFields f;
    // Each field gets the conversion WriteLanSettings applies, so the check judges the exact text
    // that would be sent. An address that is no dotted quad becomes an empty text here.
    f.ip = fromCp1252(NormalizeIpAddress(s.FactoryIp.raw()));
    f.mask = fromCp1252(NormalizeIpAddress(s.FactoryMask.raw()));
    f.gateway = fromCp1252(NormalizeIpAddress(s.FactoryGateway.raw()));
    f.port = fromCp1252(lanListenPortText(s.FactoryPort.raw()));
    f.ipMode = s.FactoryIpMode;
    f.user = fromCp1252(lanLoginText(s.FactoryUser.raw()));
    // The password fills both password fields, so the two always agree.
    f.password = f.password2 = fromCp1252(lanLoginText(s.FactoryPassword.raw()));
    if (std::optional<FieldWarning> refused = CheckLanFactoryFields(f))
        return refused;
    // The IP mode is judged only after the screen checks pass.
    if (f.ipMode != 0 && f.ipMode != 1)
        return FieldWarning {QStringLiteral("DHCP/Static"), {}};
    return std::nullopt;
}

bool LanFactoryCommand()
{
    const QByteArray reply = SendCommand("PAFA\r", 100, 14000);
    // An empty reply, where nothing was received, counts as failure.
    return !reply.isEmpty() && replyAccepted(reply);
}

} // namespace ordel

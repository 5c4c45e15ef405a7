/*
 * Key filters, text checks and warning texts for the network module screen's factory fields. The
 * small predicates serve both the key filters and CheckLanFactoryFields. That check rewrites the
 * address and port fields in place and returns the warning of the first field that fails. The
 * remaining functions join numbered language texts with fixed German or English tails for the
 * question, failure and summary boxes.
 */
#include "net/lan_field_checks.h"

#include "base/cp1252.h"
#include "model/text_helpers.h"
#include "net/dotted_address.h"
#include "net/lan_texts.h"
#include "text/language_text.h"

#include <QStringList>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only the ASCII digits count; other Unicode digits are refused.
bool isDigit(char16_t key) { return key >= u'0' && key <= u'9'; }

// Appends " !" to the numbered language text, the form the warning boxes use.
QString withMark(int message) { return LanguageText(message) + QStringLiteral(" !"); }

} // namespace

bool FilterNameKey(char16_t key)
{
    return key == 8 || key == u'_' || isDigit(key) || (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
}

bool addressKey(char16_t key) { return key == 8 || key == u'.' || isDigit(key); }

bool digitKey(char16_t key) { return key == 8 || isDigit(key); }

bool holdsBlankOrControl(QStringView text)
{
    // isSpace covers blanks, tab, CR and LF; the category test adds the remaining control
    // characters such as NUL or ESC.
    for (const QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    return false;
}

bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (!isDigit(c.unicode()))
            return false;
    // The loop alone would accept an empty text, so emptiness is tested last.
    return !text.isEmpty();
}

std::optional<FieldWarning> CheckLanFactoryFields(LanFactoryFields& f)
{
    // Holds references into f so the normalised text is written back to the field before it is
    // checked.
    struct Address {
        QString& text;
        const char* title;
        int message;
    };
    const Address addresses[] = {
        {f.ip, "IP", 1020},
        {f.mask, "Subnet mask", 1021},
        {f.gateway, "Gateway", 1022},
    };
    for (const Address& a : addresses) {
        // The field is rewritten even when the check below then fails for it.
        a.text = fromCp1252(NormalizeIpAddress(toCp1252(a.text)));
        if (!IsIPAddress(a.text))
            return FieldWarning {QLatin1String(a.title), withMark(a.message)};
    }

    // Pads on the left and keeps the last four characters: "80" becomes "0080", and "12345"
    // becomes "000012345" and then "2345".
    f.port = (QStringLiteral("0000") + f.port).right(4);
    if (f.port == QLatin1String("0000") || !allDigits(f.port))
        return FieldWarning {QStringLiteral("Listenport"),
                             withMark(1023) + kCrLf + QStringLiteral("Eingabebereich: 0001-9999")};
    // A port of 23, in its padded form, is refused with its own numbered text.
    if (f.port == QLatin1String("0023"))
        return FieldWarning {QStringLiteral("Listenport"),
                             withMark(1024) + kCrLf + QStringLiteral("Eingabebereich: 0000-9999")};

    if (f.user.isEmpty())
        return FieldWarning {QStringLiteral("Username"), withMark(1025)};
    if (holdsBlankOrControl(f.user))
        return FieldWarning {QStringLiteral("Username"), userNameNotAllowedText()};
    if (f.password.isEmpty())
        return FieldWarning {QStringLiteral("Password"), withMark(1026)};
    if (holdsBlankOrControl(f.password))
        return FieldWarning {QStringLiteral("Password"), passwordNotAllowedText()};
    // Compared exactly, with no trimming, after the password itself has passed its checks.
    if (f.password2 != f.password)
        return FieldWarning {QStringLiteral("Password"), withMark(1027)};
    return std::nullopt;
}

QString lanFactoryQuestion()
{
    return LanguageText(1030) + QStringLiteral(" ?") + kCrLf +
        QString::fromUtf8("(Dieser Vorgang benötigt ca. 12-15 sekunden)");
}

QString lanFactoryValuesFailedText(const QString& failedField)
{
    return LanguageText(1028) + QStringLiteral("  !") + kCrLf + QStringLiteral("(ERROR:") + failedField +
        QStringLiteral(")");
}

QString lanFactoryNotDoneText() { return withMark(1029); }

QString lanFactorySummary(const LanFactoryFields& f)
{
    QStringList lines {QStringLiteral("Factory Values:"), QStringLiteral("Username: ") + f.user,
                       QStringLiteral("Password: ") + QString(f.password.size(), u'*')};
    if (f.ipMode == 1) {
        lines << QStringLiteral("IP-Mode: DHCP") + f.ip;
    } else {
        lines << QStringLiteral("IP-Mode: Static IP ") + f.ip << QStringLiteral("Subnet mask: ") + f.mask
              << QStringLiteral("Gateway: ") + f.gateway;
    }
    lines << QStringLiteral("Host mode: Server") << QStringLiteral("Listen port: ") + f.port
          << QStringLiteral("Inactiv timeout sec: 0");
    // Joined with CR LF, the line break these boxes use.
    return lines.join(kCrLf);
}

} // namespace ordel

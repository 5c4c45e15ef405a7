/*
 * Turns a module's reply to "V" into a VersionReply. CR and LF are removed first, then the first
 * model word is looked for in any letter case. The version number comes from characters 17 and 18,
 * and the customer flag from an upper-case "I" at character 17 or later. The QString overloads
 * convert to CP1252 and then use the same byte rules.
 */
#include "link/version_reply.h"

#include "base/cp1252.h"
#include "link/reply_fields.h"

namespace ordel {
namespace {

// Characters 17 and 18, counted from 1.
constexpr qsizetype kVersionField = 16;

} // namespace

ModuleModel moduleModelOf(QByteArrayView text)
{
    // The order of the tests decides when several words appear: a text naming both "Kesto" and
    // "Dalvo" gives Dalvo.
    if (indexOfNoCase(text, "Dalvo") >= 0)
        return ModuleModel::Dalvo;
    if (indexOfNoCase(text, "Kesto") >= 0)
        return ModuleModel::Kesto;
    if (indexOfNoCase(text, "Tovik") >= 0)
        return ModuleModel::Tovik;
    return ModuleModel::None;
}

ModuleModel moduleModelOf(const QString& text)
{
    return moduleModelOf(toCp1252(text));
}

bool isCustomerVariantText(QByteArrayView text)
{
    // The size test must come before sliced(16), because a text of 16 characters has no character
    // 17. The search for 'I' is case sensitive.
    return text.size() > kVersionField && text.sliced(kVersionField).contains('I');
}

bool isCustomerVariantText(const QString& text)
{
    return isCustomerVariantText(toCp1252(text));
}

int32_t versionNumberOf(QByteArrayView text)
{
    return leadingDecimal(fieldAt(text, kVersionField, 2));
}

std::optional<VersionReply> parseVersionReply(QByteArrayView reply)
{
    VersionReply v;
    v.text.reserve(reply.size());
    // Line ends are dropped before any position is counted, so a leading CR LF does not shift
    // characters 17 and 18.
    for (char c : reply)
        if (c != '\r' && c != '\n')
            v.text.append(c);
    v.model = moduleModelOf(QByteArrayView(v.text));
    if (v.model == ModuleModel::None)
        return std::nullopt;
    v.versionNumber = versionNumberOf(v.text);
    v.customerVariant = isCustomerVariantText(QByteArrayView(v.text));
    return v;
}

} // namespace ordel

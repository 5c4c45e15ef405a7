#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace ordel {

// The module models a version reply can name, in the order they are tested.
enum class ModuleModel { None, Dalvo, Kesto, Tovik };

// What a module's answer to "V" says about it.
struct VersionReply {
    // The reply without its CR and LF characters.
    QByteArray text;
    ModuleModel model = ModuleModel::None;
    // The decimal number of characters 17 and 18.
    int32_t versionNumber = 0;
    bool customerVariant = false;
};

// The first model word ("Dalvo", "Kesto", "Tovik", in that order of testing)
// that the text names, in any letter case.
ModuleModel moduleModelOf(QByteArrayView text);
ModuleModel moduleModelOf(const QString& text);
inline ModuleModel moduleModelOf(const QByteArray& text)
{
    return moduleModelOf(QByteArrayView(text));
}

// The customer variant shows itself by an upper-case "I" at character 17 or
// later of the version text. The hardware search's flag and the window's
// picture both use this one rule.
bool isCustomerVariantText(QByteArrayView text);
bool isCustomerVariantText(const QString& text);
inline bool isCustomerVariantText(const QByteArray& text)
{
    return isCustomerVariantText(QByteArrayView(text));
}

// The version number that characters 17 and 18 spell (blanks skipped,
// reading stops at any other character; 0 without a digit).
int32_t versionNumberOf(QByteArrayView text);

// Judges a reply to "V": nothing when it names no module of this family.
std::optional<VersionReply> parseVersionReply(QByteArrayView reply);

} // namespace ordel

#include "link/version_reply.h"

#include <gtest/gtest.h>

using namespace ordel;

TEST(VersionReply, ModelVersionAndVariant)
{
    struct Case {
        const char* reply;
        ModuleModel model;
        int version;
        bool variant;
    };
    const Case cases[] = {
        {"Dalvo Module  V 06\r\n", ModuleModel::Dalvo, 6, false},
        {"dalvo module  v 06", ModuleModel::Dalvo, 6, false},
        {"Kesto Module  V 12", ModuleModel::Kesto, 12, false},
        {"Tovik Module  V 06", ModuleModel::Tovik, 6, false},
        // Dalvo is tested before Kesto, whatever comes first in the text.
        {"Kesto Dalvo   V 03", ModuleModel::Dalvo, 3, false},
        // Characters 17 and 18: a digit then a letter, a letter then a digit,
        // a blank then a digit.
        {"Dalvo Module  V 6x", ModuleModel::Dalvo, 6, false},
        {"Dalvo Module  V x6", ModuleModel::Dalvo, 0, false},
        {"Dalvo Module  V  7", ModuleModel::Dalvo, 7, false},
        {"Dalvo", ModuleModel::Dalvo, 0, false},
        // Line breaks do not count as characters.
        {"Dalvo Mo\r\ndule  V 09\r\n", ModuleModel::Dalvo, 9, false},
        // The customer variant: an upper-case I at character 17 or later.
        {"Dalvo Module  V 06 I", ModuleModel::Dalvo, 6, true},
        {"Dalvo Module  V I6", ModuleModel::Dalvo, 0, true},
        {"Dalvo Module  V 06 i", ModuleModel::Dalvo, 6, false},
        {"Dalvo FIRMWARE V06", ModuleModel::Dalvo, 6, false},
    };
    for (const Case& c : cases) {
        const auto v = parseVersionReply(c.reply);
        ASSERT_TRUE(v.has_value()) << c.reply;
        EXPECT_EQ(v->model, c.model) << c.reply;
        EXPECT_EQ(v->versionNumber, c.version) << c.reply;
        EXPECT_EQ(v->customerVariant, c.variant) << c.reply;
        EXPECT_FALSE(v->text.contains('\r') || v->text.contains('\n')) << c.reply;
    }
}

TEST(VersionReply, NoModelWordIsNoModule)
{
    for (const char* reply : {"", "\r\n", "Module  V 06", "OK", "Dalv0 Module  V 06"})
        EXPECT_FALSE(parseVersionReply(reply).has_value()) << reply;
}

TEST(VersionReply, PictureAndFlagUseOneRule)
{
    // Text with an "i" or "I" between characters 7 and 16 is a standard module
    // for both; the model word "Tovik" late in the text is no variant either.
    for (const char* text : {"Dalvo Version   06", "Dalvo FIRMWARE V06", "Serial  Tovik  V 06", "  Tovik Module  V 06"}) {
        const auto v = parseVersionReply(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_FALSE(v->customerVariant) << text;
        EXPECT_FALSE(isCustomerVariantText(QString::fromLatin1(text))) << text;
    }
    EXPECT_TRUE(isCustomerVariantText(QStringLiteral("Dalvo Module  V 06 I")));
}

#include "text/twin_text.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(TwinText, EachLanguageReadsItsTwin)
{
    struct Case {
        int languageId;
        const char* text;
    };
    // 0: the built-in texts; 1 and 2 the language file's German and
    // English columns; the others have no twin of their own.
    const Case cases[] = {
        {0, "gelöscht"}, {1, "gelöscht"}, {2, "cleared"}, {3, "gelöscht / cleared"}, {5, "gelöscht / cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        EXPECT_EQ(twinText(c.languageId, "gelöscht", "cleared").toStdString(), c.text);
    }
    // A word both languages share is said once.
    EXPECT_EQ(twinText(4, "neutral", "neutral"), QStringLiteral("neutral"));
}

} // namespace

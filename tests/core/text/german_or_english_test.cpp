#include "text/language_text.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(GermanOrEnglish, GermanForTheGermanLanguagesEnglishForEveryOther)
{
    struct Case {
        int languageId;
        const char* text;
    };
    // 0: the built-in texts; 1 and 2 the language file's German and English
    // columns; 3-5 languages with no twin of their own.
    const Case cases[] = {{0, "gelöscht"}, {1, "gelöscht"}, {2, "cleared"}, {3, "cleared"}, {5, "cleared"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        EXPECT_EQ(germanOrEnglish("gelöscht", "cleared", c.languageId).toStdString(), c.text);
    }
}

} // namespace

#pragma once

#include "text/language_text.h"

namespace ordel::test {

// Keeps the process-wide text table as it was found (a test program starts
// with the built-in messages in it) and puts it back when it goes, so that a
// test that loads, empties or edits texts leaves the next test what it found.
class KeptLanguageTable {
public:
    KeptLanguageTable()
        : saved_(languageTable())
    {
    }
    ~KeptLanguageTable() { languageTable() = saved_; }
    KeptLanguageTable(const KeptLanguageTable&) = delete;
    KeptLanguageTable& operator=(const KeptLanguageTable&) = delete;

private:
    LanguageTable saved_;
};

} // namespace ordel::test

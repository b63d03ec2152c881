// The device language from the locale the system reports.

#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

using engine::SystemLanguage;

// Maps locale strings through systemLanguageOfLocale and compares the results by enumName. The
// rows cover both separators, mixed case, encoding and @ suffixes, and iw as a second code for
// Hebrew. C, the empty string and a whole word such as english must all give Unknown.
TEST(SystemLanguage, ALocaleNamesItsLanguageAndChineseItsScriptOrRegion) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"nl_NL.UTF-8", SystemLanguage::Dutch},
        {"cs_CZ", SystemLanguage::Czech},
        {"he", SystemLanguage::Hebrew},
        {"iw_IL", SystemLanguage::Hebrew},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"KO_kr", SystemLanguage::Korean},
        {"en-GB", SystemLanguage::English},
        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"hi_IN", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    // The locale goes into the failure message, since one assertion serves every row and its line
    // number would not tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(engine::enumName(engine::systemLanguageOfLocale(c.locale)), engine::enumName(c.language)) << c.locale;
}

#pragma once

#include <QString>

#include <optional>

class CommonServices
{
public:
    CommonServices() = delete;

    // The language parameter of backend requests: 2 when the store holds "zh" under "lang", 1 otherwise.
    static int langIndex();
    // The stored language word: "zh" when the store holds "zh" under "lang", "uy" otherwise.
    static QString languageWord();
    // The one rule for the stored language: Chinese exactly when the store holds "zh" under "lang".
    static bool storedLanguageIsChinese();
    // The stored subject (1 to 4) when "subject" holds a whole number; callers choose their own default.
    static std::optional<int> storedSubject();
    // The subject the learner works on: the stored one, subject 1 until one is stored.
    static int subjectInUse();
};

#pragma once

#include <QString>

class CommonServices
{
public:
    CommonServices() = delete;

    // The language parameter of backend requests: 2 when the store holds "zh" under "lang", 1 otherwise.
    static int langIndex();
    // The stored language word: "zh" when the store holds "zh" under "lang", "uy" otherwise.
    static QString languageWord();
};

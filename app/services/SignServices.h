#pragma once

#include "model/Json.h"

#include <QString>

class SignServices
{
public:
    SignServices() = delete;

    // The backend's signature of a parameter map: the keys sorted by UTF-16 code unit, each followed at once
    // by its value's text (a text as it is, an integer in decimal, true/false, null as "null", anything else
    // as compact JSON), all run together, UTF-8 encoded, MD5, 32 lower-case hexadecimal digits.
    // `params` must be a JSON object; anything else signs as an empty map.
    static QString getSign(const Json& params);
};

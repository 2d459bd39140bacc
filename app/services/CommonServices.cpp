/*
 * Turns the stored "lang" and "subject" values into the numbers and words that requests and store
 * keys need. Every call reads the store again, so a new value takes effect on the next call.
 */
#include "CommonServices.h"

#include "Storage.h"
#include "StoreKeys.h"
#include "model/JsonNumber.h"

bool CommonServices::storedLanguageIsChinese()
{
    const Json lang = Storage::getData(StoreKeys::Lang);
    return lang.is_string() && lang.get<std::string>() == "zh";
}

std::optional<int> CommonServices::storedSubject()
{
    // No stored value, or one that integerOf does not accept, gives nullopt, and subjectInUse then
    // falls back to 1.
    const auto subject = JsonNumber::integerOf(Storage::getData(StoreKeys::Subject));
    if (!subject)
        return std::nullopt;
    return static_cast<int>(*subject);
}

int CommonServices::subjectInUse()
{
    return storedSubject().value_or(1);
}

int CommonServices::langIndex()
{
    return storedLanguageIsChinese() ? 2 : 1;
}

QString CommonServices::languageWord()
{
    return storedLanguageIsChinese() ? QStringLiteral("zh") : QStringLiteral("uy");
}

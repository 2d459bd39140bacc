#include "CommonServices.h"

#include "Storage.h"
#include "StoreKeys.h"

namespace {
bool storedLanguageIsChinese()
{
    const Json lang = Storage::getData(StoreKeys::Lang);
    return lang.is_string() && lang.get<std::string>() == "zh";
}
} // namespace

int CommonServices::langIndex()
{
    return storedLanguageIsChinese() ? 2 : 1;
}

QString CommonServices::languageWord()
{
    return storedLanguageIsChinese() ? QStringLiteral("zh") : QStringLiteral("uy");
}

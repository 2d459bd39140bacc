#pragma once

#include <QString>

namespace kelvatra::backend {

// The question bank's two languages; requests name them 1 (Uyghur) and 2 (Chinese).
enum class Language { Uyghur, Chinese };

inline Language languageFromParameter(const QString& value)
{
    return value.trimmed() == QLatin1String("2") ? Language::Chinese : Language::Uyghur;
}

inline const char* languageKey(Language language)
{
    return language == Language::Chinese ? "zh" : "uy";
}

} // namespace kelvatra::backend

#pragma once

#include <QObject>
#include <QString>

// The interface locale: "uz" (Uyghur, right to left) or "zh" (Chinese). Unset until the start-up read; its
// first read yields "uz".
class LanguageProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageProvider)
public:
    explicit LanguageProvider(QObject* parent = nullptr);

    QString locale() const { return m_locale.isEmpty() ? QStringLiteral("uz") : m_locale; }
    bool isChinese() const { return locale() == QLatin1String("zh"); }
    Qt::LayoutDirection textDirection() const;

    // Nothing happens when `locale` is the locale in force.
    void setLocale(const QString& locale);
    void _intLanguage();

Q_SIGNALS:
    void changed();

private:
    QString m_locale; // `_locale`
};

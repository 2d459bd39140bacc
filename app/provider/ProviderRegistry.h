#pragma once

#include <QObject>

class LanguageProvider;
class SettingsProvider;
class HomeProvider;
class ExamProvider;
class UserProvider;

// The five application-wide state objects. Each is created on its first lookup and then lives as long as the
// registry (the root); there is exactly one of each.
class ProviderRegistry : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProviderRegistry)
public:
    explicit ProviderRegistry(QObject* parent = nullptr);
    ~ProviderRegistry() override;

    LanguageProvider* language();
    SettingsProvider* settings();
    HomeProvider* home();
    ExamProvider* exam();
    UserProvider* user();

    // Names of the objects created so far, in creation order (for diagnostics and tests).
    QStringList created() const { return m_created; }

Q_SIGNALS:
    void examProviderCreated(ExamProvider* exam);

private:
    template <typename T> T* lookup(T*& slot, const char* name);

    LanguageProvider* m_language = nullptr;
    SettingsProvider* m_settings = nullptr;
    HomeProvider* m_home = nullptr;
    ExamProvider* m_exam = nullptr;
    UserProvider* m_user = nullptr;
    QStringList m_created;
};

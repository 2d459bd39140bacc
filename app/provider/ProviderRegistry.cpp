/*
 * Creates each of the five providers on first use as a child of the registry, so QObject deletes
 * them with it. Names are recorded in creation order, and creating the exam provider is announced
 * by a signal.
 */
#include "ProviderRegistry.h"

#include "provider/ExamProvider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"

ProviderRegistry::ProviderRegistry(QObject* parent) : QObject(parent) {}

ProviderRegistry::~ProviderRegistry()
{
    // Children are deleted by QObject; listeners connected with a context never outlive them.
}

// A null slot is filled with a new T parented to the registry; later calls return the same object.
template <typename T> T* ProviderRegistry::lookup(T*& slot, const char* name)
{
    if (!slot) {
        slot = new T(this);
        slot->setObjectName(QString::fromLatin1(name));
        m_created.append(QString::fromLatin1(name));
    }
    return slot;
}

LanguageProvider* ProviderRegistry::language()
{
    return lookup(m_language, "LanguageProvider");
}

SettingsProvider* ProviderRegistry::settings()
{
    return lookup(m_settings, "SettingsProvider");
}

HomeProvider* ProviderRegistry::home()
{
    return lookup(m_home, "HomeProvider");
}

ExamProvider* ProviderRegistry::exam()
{
    // Checked before lookup, which fills the slot, so the signal fires only on first creation.
    const bool creating = !m_exam;
    ExamProvider* exam = lookup(m_exam, "ExamProvider");
    if (creating)
        Q_EMIT examProviderCreated(exam);
    return exam;
}

UserProvider* ProviderRegistry::user()
{
    return lookup(m_user, "UserProvider");
}

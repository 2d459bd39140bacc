#include "UserProvider.h"

#include "services/PeriodicTimer.h"
#include "services/TimerSource.h"

UserProvider::UserProvider(QObject* parent) : QObject(parent), m_timerSource(TimerSource::system()) {}

UserProvider::~UserProvider() = default;

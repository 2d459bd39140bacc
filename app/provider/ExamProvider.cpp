#include "ExamProvider.h"

#include "services/PeriodicTimer.h"
#include "services/TimerSource.h"

ExamProvider::ExamProvider(QObject* parent) : QObject(parent), m_timerSource(TimerSource::system()) {}

ExamProvider::~ExamProvider() = default;

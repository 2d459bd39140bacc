#pragma once

#include <QString>

// Every key the program writes to the store.
namespace StoreKeys {
inline const QString Lang = QStringLiteral("lang");           // "zh" or "uy"
inline const QString Car = QStringLiteral("car");             // the chosen licence type (object)
inline const QString Subject = QStringLiteral("subject");     // 1 to 4
inline const QString ExamType = QStringLiteral("examType");   // "practice", "simplify", "simulatedExam"
inline const QString ExamNixt = QStringLiteral("examNixt");   // automatic next (bool)
inline const QString ExamAudio = QStringLiteral("examAudio"); // read questions aloud (bool)
inline const QString UserInfo = QStringLiteral("userInfo");   // the logged-in user record (object)
// The machine identifier where the platform offers none (StoredDeviceId): a UUID text made once.
inline const QString DeviceId = QStringLiteral("deviceId");

// "one" for subject 1, "four" for every other subject.
inline QString subjectWord(int subject)
{
    return subject == 1 ? QStringLiteral("one") : QStringLiteral("four");
}

// car name + language word + subject word + "Content": the progress record.
inline QString progressKey(const QString& carName, const QString& languageWord, int subject)
{
    return carName + languageWord + subjectWord(subject) + QStringLiteral("Content");
}

// car name + language word + subject word + "examSubmit": the exam history.
inline QString examHistoryKey(const QString& carName, const QString& languageWord, int subject)
{
    return carName + languageWord + subjectWord(subject) + QStringLiteral("examSubmit");
}
} // namespace StoreKeys

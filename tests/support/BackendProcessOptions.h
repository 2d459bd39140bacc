#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvatra::test {

// How BackendProcess starts the sample backend.
struct BackendProcessOptions
{
    QString contentDir;             // empty: the backend's own default (backend/content)
    QByteArray authValue = "qmvaz"; // the client's shipped value
    QString stateDir;               // empty: a fresh temporary folder
    QStringList extraArguments;
    int startTimeoutMs = 30000;
};

} // namespace kelvatra::test

#pragma once

#include <QObject>

// Placeholder until the engine lands; owned by the engine work.
class UserProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserProvider)
public:
    explicit UserProvider(QObject* parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    void changed();
};

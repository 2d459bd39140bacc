#pragma once

#include <QObject>

// Placeholder until the engine lands; owned by the engine work.
class HomeProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeProvider)
public:
    explicit HomeProvider(QObject* parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    void changed();
};

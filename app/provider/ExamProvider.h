#pragma once

#include <QObject>

// Placeholder until the engine lands; owned by the engine work.
class ExamProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamProvider)
public:
    explicit ExamProvider(QObject* parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    void changed();
};

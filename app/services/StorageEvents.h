#pragma once

#include <QObject>

// What Storage tells the interface about its own health. Storage has no instances, so its one notifier lives
// for the whole process (Storage::events()); listeners connect with themselves as context.
class StorageEvents : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StorageEvents)
public:
    StorageEvents() = default;
    ~StorageEvents() override = default;

Q_SIGNALS:
    // Storage::writesFailing() or Storage::movedAsidePath() changed.
    void healthChanged();
};

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy per data folder. The first copy holds a lock file in the folder and listens on a local
// socket; a later start finds the lock held, asks the running copy to come to the front and ends, so that two
// copies never write one store. A lock left by a killed copy is stale (its process is gone) and taken over.
class RunningCopy : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunningCopy)
public:
    enum class Outcome {
        First,       // this process holds the folder; activationRequested() reports later starts
        HandedOver,  // another copy holds the folder and was asked to come to the front
        Unanswered,  // another copy holds the folder but did not take the request
        Unprotected, // the lock could not be made (folder not writable): the run goes on without it
    };

    explicit RunningCopy(const QString& dataDir, QObject* parent = nullptr);
    ~RunningCopy() override;

    // Takes the folder or hands over to the copy that has it; waits at most `waitMs` for that copy to answer.
    Outcome claim(int waitMs = 3000);

    static QString lockFileName() { return QStringLiteral("kelvatra.lock"); }

Q_SIGNALS:
    // A later start asked for the window.
    void activationRequested();

private:
    QString socketName() const;
    bool listen();
    bool askToActivate(int waitMs) const;

    QString m_dataDir;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

#pragma once

#include "model/UserModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PeriodicTimer;
class TimerSource;

// The logged-in learner and the QR-code login: fetches a login picture for this machine, counts its 120 seconds
// down and polls the backend every 5 seconds until the picture has been scanned.
class UserProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserProvider)
public:
    using Done = std::function<void()>;

    static constexpr int LoginSeconds = 120;

    explicit UserProvider(QObject* parent = nullptr);
    ~UserProvider() override;

    // The login countdown and poll run on these timers; the system clock unless a test hands in another
    // source. Call before the first getLoginCode.
    void setTimerSource(TimerSource* source);

    QString loginCode() const { return m_loginCode; } // address of the login picture, "" when there is none
    int loginSeconds() const { return m_loginSeconds; }
    // The last login picture could not be had (no answer, or refused): there is no code, and nothing polls.
    bool loginCodeFailed() const { return m_loginCodeFailed; }
    const UserModel& userModel() const { return m_userModel; }
    bool pollRunning() const;

    // Fetches a new login picture and starts its countdown and the poll (stopping those of an earlier call).
    // Without a picture (no answer, or refused) the code is cleared, loginCodeFailed() holds and nothing polls:
    // there is nothing a phone could have scanned.
    // `done` runs once the picture request has ended.
    void getLoginCode(Done done = {});
    // Refreshes the stored user record (logs out when the backend refuses it); nothing is sent while logged out.
    void getUserInfo(Done done = {});

Q_SIGNALS:
    void changed();
    // The poll saw the scan: the login dialog should close.
    void loginDialogCloseRequested();
    // The poll saw the scan and the user record was stored (after changed()).
    void loggedIn();

private:
    void countDownTick();
    void poll(const QString& sign);

    QString m_loginCode;
    int m_loginSeconds = LoginSeconds;
    bool m_loginCodeFailed = false;
    UserModel m_userModel;
    TimerSource* m_timerSource = nullptr;
    std::unique_ptr<PeriodicTimer> m_countDownTimer;
    std::unique_ptr<PeriodicTimer> m_pollTimer;
};

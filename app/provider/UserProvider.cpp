#include "UserProvider.h"

#include "model/ReplyJson.h"
#include "services/BackendApi.h"
#include "services/DeviceInfoServices.h"
#include "services/HttpsManager.h"
#include "services/PeriodicTimer.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "services/TimerSource.h"
#include "services/UserServices.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLogin, "kelvatra.login")

namespace {
constexpr std::chrono::seconds CountDownInterval{1};
constexpr std::chrono::seconds PollInterval{5};

// The user record of a login or user-information reply, as received, when it reads as a UserModel.
std::optional<std::pair<Json, UserModel>> userOf(const Json& reply)
{
    std::optional<Json> data = ReplyJson::dataObject(reply);
    if (!data)
        return std::nullopt;
    QString error;
    std::optional<UserModel> model = UserModel::fromJson(*data, &error);
    if (!model) {
        qCWarning(lcLogin) << "user record not readable:" << error;
        return std::nullopt;
    }
    return std::make_pair(std::move(*data), std::move(*model));
}
} // namespace

UserProvider::UserProvider(QObject* parent) : QObject(parent), m_timerSource(TimerSource::system()) {}

UserProvider::~UserProvider() = default;

void UserProvider::setTimerSource(TimerSource* source)
{
    m_countDownTimer.reset();
    m_pollTimer.reset();
    m_timerSource = source ? source : TimerSource::system();
}

bool UserProvider::pollRunning() const
{
    return m_pollTimer && m_pollTimer->isActive();
}

void UserProvider::getLoginCode(Done done)
{
    // A new picture replaces the old one: its countdown and poll stop here, or two countdowns would lower the
    // same seconds twice per second.
    if (m_countDownTimer)
        m_countDownTimer->stop();
    if (m_pollTimer)
        m_pollTimer->stop();

    const QString sign = DeviceInfoServices::machineSign();
    HttpsManager::get(BackendApi::loginQrcodePath(sign), this,
                      [this, sign, done](const std::optional<QByteArray>& body) {
                          const std::optional<Json> reply = ReplyJson::decode(body);
                          const std::optional<QString> code =
                              reply && ReplyJson::isSuccess(*reply) ? ReplyJson::dataText(*reply) : std::nullopt;
                          if (!code || code->isEmpty()) {
                              // No picture: the dialog says so and offers a new try at once. An earlier picture
                              // is not shown again, and nothing polls for a code that no phone could scan.
                              qCInfo(lcLogin) << "no login picture";
                              m_loginCode.clear();
                              m_loginSeconds = 0;
                              m_loginCodeFailed = true;
                              Q_EMIT changed();
                              if (done)
                                  done();
                              return;
                          }
                          m_loginCodeFailed = false;
                          m_loginSeconds = LoginSeconds;
                          m_loginCode = *code;
                          if (!m_countDownTimer)
                              m_countDownTimer = m_timerSource->createTimer();
                          m_countDownTimer->start(CountDownInterval, [this] { countDownTick(); });
                          if (!m_pollTimer)
                              m_pollTimer = m_timerSource->createTimer();
                          m_pollTimer->start(PollInterval, [this, sign] { poll(sign); });
                          Q_EMIT changed();
                          if (done)
                              done();
                      });
}

void UserProvider::countDownTick()
{
    const int before = m_loginSeconds;
    m_loginSeconds = std::max(before - 1, 0);
    // Ends at 0; also when a successful login set the seconds to 0 while this countdown still ran.
    if (before <= 1)
        m_countDownTimer->stop();
    Q_EMIT changed();
}

void UserProvider::poll(const QString& sign)
{
    if (m_loginSeconds <= 0)
        m_pollTimer->stop(); // this firing still polls once more
    HttpsManager::get(BackendApi::loginUserQrcodePath(sign), this, [this](const std::optional<QByteArray>& body) {
        const std::optional<Json> reply = ReplyJson::decode(body);
        if (!reply || !ReplyJson::isSuccess(*reply))
            return;
        std::optional<std::pair<Json, UserModel>> user = userOf(*reply);
        if (!user)
            return;
        m_loginCode.clear();
        Q_EMIT loginDialogCloseRequested();
        if (m_pollTimer)
            m_pollTimer->stop();
        if (m_countDownTimer)
            m_countDownTimer->stop();
        m_loginSeconds = 0;
        m_userModel = std::move(user->second);
        Storage::setData(StoreKeys::UserInfo, user->first);
        Q_EMIT changed();
        Q_EMIT loggedIn();
    });
}

void UserProvider::getUserInfo(Done done)
{
    if (!UserServices::userInfoState()) {
        Q_EMIT changed(); // logged out: nothing is sent
        if (done)
            done();
        return;
    }
    const QString sign = DeviceInfoServices::machineSign();
    HttpsManager::get(BackendApi::userInfoPath(sign), this, [this, done](const std::optional<QByteArray>& body) {
        const std::optional<Json> reply = ReplyJson::decode(body);
        const std::optional<qint64> code = reply ? ReplyJson::code(*reply) : std::nullopt;
        if (!code) {
            // No reply, or one without a readable code: nothing is known, so the learner stays logged in.
            if (done)
                done();
            return;
        }
        if (*code == ReplyJson::SuccessCode) {
            std::optional<std::pair<Json, UserModel>> user = userOf(*reply);
            if (!user) {
                if (done)
                    done();
                return;
            }
            m_userModel = std::move(user->second);
            Storage::setData(StoreKeys::UserInfo, user->first);
        } else {
            Storage::removeData(); // refused: logged out
        }
        Q_EMIT changed();
        if (done)
            done();
    });
}

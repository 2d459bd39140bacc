#pragma once

#include "model/CarItemModel.h"
#include "model/CarModel.h"
#include "model/CarTypeModel.h"
#include "model/Json.h"
#include "model/LicenseItemModel.h"
#include "model/QrCodeItemModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class RetryBackoff;
class TimerSource;

// What the main screens show about the backend's catalogue ("home"): licence types, licences, QR-code entries,
// the question totals, the chosen licence type, the practice positions of subjects 1 and 4 and the side-menu
// entry.
class HomeProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeProvider)
public:
    using Done = std::function<void()>;

    explicit HomeProvider(QObject* parent = nullptr);
    ~HomeProvider() override;

    // The clock of the background retries; the system clock unless a test hands in another source.
    void setTimerSource(TimerSource* source);

    // The last "home" answer with code 200; its code is unset until one arrived (show a progress indicator).
    const CarTypeModel& homeData() const { return m_homeData; }
    bool hasHomeData() const { return m_homeData.code == 200; }
    // The last "home" request failed (no answer, or one that cannot be used) and no answer is shown yet: the
    // screens say so and offer a retry. Retries run in the background meanwhile.
    bool homeFailed() const { return m_failed; }
    const QList<CarItemModel>& carList() const { return m_carList; }
    const QList<LicenseItemModel>& licenseList() const { return m_licenseList; }
    const QList<QrCodeItemModel>& qrCodeList() const { return m_qrCodeList; }
    // The chosen (or pending) licence type in the form stored under "car".
    const Json& carMap() const { return m_carMap; }
    const CarModel& carModel() const { return m_carModel; }
    int menuIndex() const { return m_menuIndex; }
    int oneCurrent() const { return m_oneCurrent; }
    int fourCurrent() const { return m_fourCurrent; }

    // Loads "home" and the practice positions. `done` runs when the request has ended, successful or not.
    void getHomeData(Done done = {});
    // A learner's retry: fetches "home" at once.
    void retryHomeData();
    // Makes `item` the pending choice in carMap() (nothing stored yet).
    void setCarType(const LicenceTypeRecord& item);
    // Stores the pending choice under "car" and reloads; `done` runs when that reload has ended.
    void saveCarType(Done done = {});
    // Reads the practice positions again from the progress records in force (after a language switch, whose
    // records are other ones); notifies when they changed.
    void refreshPositions();
    // Selects side-menu entry index + 1.
    void setSubject(int index);

Q_SIGNALS:
    void changed();
    // A "home" answer with code 200 was taken over (after changed()).
    void homeDataLoaded();

private:
    // True when the answer was taken over.
    bool takeHomeData(const std::optional<QByteArray>& body);
    void readPositions(const QString& languageWord);

    CarTypeModel m_homeData;
    QList<CarItemModel> m_carList;
    QList<LicenseItemModel> m_licenseList;
    QList<QrCodeItemModel> m_qrCodeList;
    CarModel m_carModel;
    Json m_carMap = Json::object();
    int m_menuIndex = 1;
    int m_oneCurrent = 0;
    int m_fourCurrent = 0;
    quint64 m_generation = 0;
    bool m_failed = false;
    std::unique_ptr<RetryBackoff> m_retry;
};

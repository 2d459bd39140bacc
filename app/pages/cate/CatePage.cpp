/*
 * Shows the question categories of the subject in use for the stored licence type, one clickable
 * row per category, and opens the exam page on the chosen one. Under a header, the page shows
 * either a rounded list panel or a load-failed view, never both. A reply either fills m_cateList
 * and rebuilds the rows, or swaps in the failed view and reports to RetryBackoff, whose retry
 * action is _getData. Language and scale changes re-run refreshTexts and applyScale, which walk
 * m_rows by index into m_cateList.
 */
#include "CatePage.h"

#include "CateRow.h"
#include "model/CateModel.h"
#include "model/JsonNumber.h"
#include "model/ReplyJson.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/BackendApi.h"
#include "services/CommonServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/RetryBackoff.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Fonts.h"
#include "widgets/ListBox.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCate, "kelvatra.cate")

CatePage::CatePage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("catePage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Palette::Background);
    setPalette(background);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));

    m_area = new QVBoxLayout();
    layout->addLayout(m_area, 1);
    m_panel = new RoundedPanel(Palette::Surface, this);
    m_panel->setObjectName(QStringLiteral("catePanel"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    m_scroll = new ListBox(QStringLiteral("cateScroll"), QStringLiteral("cateList"), ListBox::Ground::White, m_panel);
    m_list = m_scroll->rows();
    panelLayout->addWidget(m_scroll);
    m_area->addWidget(m_panel);
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("cateFailed"));
    m_failed->hide();
    m_area->addWidget(m_failed);
    // The failed view's retry button goes through the backoff rather than calling _getData
    // directly.
    m_retry = std::make_unique<RetryBackoff>([this] { _getData(); });
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] { m_retry->retryNow(); });

    connect(m_context.providers->language(), &LanguageProvider::changed, this, &CatePage::refreshTexts);
    connect(m_context.scale, &Scale::changed, this, &CatePage::applyScale);
    applyScale();
    // applyScale runs before any rows exist, to set the area and panel margins; rebuild applies it
    // again to the new rows.
    _getData();
}

CatePage::~CatePage() = default;

void CatePage::_getData()
{
    const Json car = Storage::getData(StoreKeys::Car);
    const std::optional<qint64> carId = car.is_object() ? JsonNumber::integerOf(car.value("id", Json())) : std::nullopt;
    // Without a stored licence type, nothing is requested and the retry loop is never started.
    if (!carId) {
        qCDebug(lcCate).noquote() << "8888";
        return;
    }
    HttpsManager::get(
        BackendApi::questionsCatePath(CommonServices::langIndex(), CommonServices::subjectInUse(), *carId), this,
        [this](const std::optional<QByteArray>& body) {
            const std::optional<Json> reply = ReplyJson::decode(body);
            std::optional<CateModel> model = reply ? CateModel::fromJson(*reply) : std::nullopt;
            // A missing body, a non-JSON body, a mismatched shape or any code other than 200 all
            // take the failure path.
            if (!model || model->code != ReplyJson::SuccessCode) {
                qCDebug(lcCate).noquote() << "8888";
                m_panel->hide();
                m_failed->show();
                m_retry->failed();
                return;
            }
            m_retry->succeeded();
            m_failed->hide();
            m_panel->show();
            m_cateList = model->data.cate;
            rebuild();
        });
}

void CatePage::rebuild()
{
    // Old rows are deleted before new ones are built, so m_rows always has exactly one row per
    // m_cateList entry.
    qDeleteAll(m_rows);
    m_rows.clear();
    QWidget* listBox = m_scroll->widget();
    for (int i = 0; i < m_cateList.size(); ++i) {
        auto* row = new CateRow(listBox);
        row->setObjectName(QStringLiteral("cateRow%1").arg(i));
        // Each row captures its index; chooseCategory still bounds-checks it.
        connect(row, &QAbstractButton::clicked, this, [this, i] { chooseCategory(i); });
        m_list->insertWidget(i, row);
        m_rows.append(row);
    }
    applyScale();
    refreshTexts();
}

void CatePage::refreshTexts()
{
    const bool chinese = m_context.providers->language()->isChinese();
    for (int i = 0; i < m_rows.size(); ++i) {
        const CateItemModel& item = m_cateList.at(i);
        // A category whose "exam" is not a JSON list shows a count of 0 rather than failing.
        const int count = item.exam.is_array() ? int(item.exam.size()) : 0;
        m_rows.at(i)->setCategory(item.image.value_or(QString()),
                                  (chinese ? item.zhTitle : item.uyTitle).value_or(QString()), count);
    }
}

void CatePage::chooseCategory(int index)
{
    if (index < 0 || index >= m_cateList.size())
        return;
    const int subject = CommonServices::subjectInUse();
    // The category's exam list is stored with the exam provider before navigating, so the exam
    // page receives it for this subject.
    m_context.providers->exam()->storeCategory(subject, m_cateList.at(index).exam);
    m_context.router->go(QStringLiteral("exam"), {{QStringLiteral("suject"), QString::number(subject)},
                                                  {QStringLiteral("source"), QString::fromLatin1(ExamServices::Cate)}});
}

void CatePage::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_area->setContentsMargins(scale.w(20), scale.h(16), scale.w(20), scale.h(16));
    m_panel->layout()->setContentsMargins(scale.w(10), scale.h(8), scale.w(10), scale.h(8));
    m_panel->setRadius(std::min(scale.w(12), scale.h(12)));
    // The picture stays square by taking the smaller scaled side: if w gives 60 and h gives 54, it
    // is 54.
    const int picture = std::min(scale.w(PictureUnits), scale.h(PictureUnits));
    const QFont title = Fonts::sized(scale, TitlePoints);
    const QFont count = Fonts::sized(scale, CountPoints);
    for (CateRow* row : m_rows)
        row->setMetrics(picture, scale.h(RowUnits), title, count, scale.w(14));
}

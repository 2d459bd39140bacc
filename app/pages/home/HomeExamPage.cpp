#include "HomeExamPage.h"

#include "DashboardButton.h"
#include "DashboardCard.h"
#include "LoginCodeDialog.h"
#include "l10n/AppLocalizations.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/RetryBackoff.h"
#include "services/UserServices.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

Q_LOGGING_CATEGORY(lcDashboard, "kelvatra.dashboard")

namespace {
constexpr double MarginUnits = 20;
constexpr double RowGapUnits = 24;
constexpr double DividerGapUnits = 10;
constexpr double ButtonGapUnits = 6;
constexpr double HelpPoints = 16;
constexpr double QrTitlePoints = 16;
constexpr double LoadingUnits = 40;

struct ButtonSpec
{
    HomeExamPage::Action action;
    const char* picture;
    const char* name;
};

const ButtonSpec FirstRow[] = {
    {HomeExamPage::Action::Categories, "assets/images/icon/cate.png", "typeButton"},
    {HomeExamPage::Action::RoadSigns, "assets/images/icon/traffic_accident.png", "examIconButton"},
    {HomeExamPage::Action::Marked, "assets/images/icon/collect.png", "collectButton"},
    {HomeExamPage::Action::Wrong, "assets/images/icon/error.png", "errorButton"},
};
const ButtonSpec SecondRow[] = {
    {HomeExamPage::Action::ExamHall, "assets/images/icon/SimulatedExam.png", "simulatedYesExamButton"},
    {HomeExamPage::Action::Difficult, "assets/images/icon/IssueManagement.png", "difficultButton"},
    {HomeExamPage::Action::Results, "assets/images/icon/ranking.png", "achievementButton"},
    {HomeExamPage::Action::Skills, "assets/images/icon/knowledge_base.png", "skillButton"},
};

QString count(const std::optional<qint64>& value)
{
    return QString::number(value.value_or(0));
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}
} // namespace

HomeExamPage::HomeExamPage(AppContext& context, int subject, QWidget* parent)
    : QWidget(parent), m_context(context), m_subject(subject)
{
    setObjectName(QStringLiteral("homeExamPage%1").arg(subject));
    // In the background the list is only fetched and stored; see listFailedView().
    m_listRetry = std::make_unique<RetryBackoff>([this] {
        if (!m_failedExamType.isEmpty() && m_fetchingType.isEmpty())
            fetchQuestionSet(m_failedExamType, m_failedOpenOnRefusal, false);
    });
    build();

    ProviderRegistry* providers = m_context.providers;
    connect(providers->home(), &HomeProvider::changed, this, &HomeExamPage::refresh);
    connect(providers->user(), &UserProvider::changed, this, &HomeExamPage::refresh);
    connect(providers->settings(), &SettingsProvider::changed, this, &HomeExamPage::refresh);
    connect(providers->language(), &LanguageProvider::changed, this, &HomeExamPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &HomeExamPage::applyScale);
    applyScale();
    refresh();
}

HomeExamPage::~HomeExamPage() = default;

void HomeExamPage::build()
{
    m_stack = new QStackedLayout(this);

    auto* loadingBox = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loadingBox);
    m_loading = new ProgressRing(loadingBox);
    m_loading->setObjectName(QStringLiteral("dashboardLoading"));
    m_loading->setIndeterminate(true);
    loadingLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    m_stack->addWidget(loadingBox);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setSpacing(0);

    const auto makeButtons = [this](const ButtonSpec(&specs)[4], QList<DashboardButton*>& into) {
        auto* row = new QHBoxLayout();
        row->setSpacing(0);
        for (const ButtonSpec& spec : specs) {
            auto* button = new DashboardButton(m_context.asset(QString::fromLatin1(spec.picture)), m_content);
            button->setObjectName(QString::fromLatin1(spec.name));
            // As wide as a quarter of the row, as high as picture and label: a row beside a card stays centred.
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
            const Action action = spec.action;
            connect(button, &QAbstractButton::clicked, this, [this, action] { trigger(action); });
            m_controls[static_cast<size_t>(action)] = button;
            row->addWidget(button, 1);
            into.append(button);
        }
        return row;
    };

    // First row: the practice card, and beside it the help text over four buttons.
    auto* first = new QHBoxLayout();
    m_firstRowLayout = first;
    m_practiceCard =
        new DashboardCard(m_context.asset(QStringLiteral("assets/images/image/practice.png")), 4, m_content);
    m_practiceCard->setObjectName(QStringLiteral("practiceCard"));
    connect(m_practiceCard, &QAbstractButton::clicked, this, [this] { trigger(Action::Practice); });
    m_controls[static_cast<size_t>(Action::Practice)] = m_practiceCard;
    first->addWidget(m_practiceCard, 0, Qt::AlignTop);
    auto* firstSide = new QVBoxLayout();
    m_helpText = new QLabel(m_content);
    m_helpText->setObjectName(QStringLiteral("helpText"));
    m_helpText->setWordWrap(true);
    m_helpText->setTextFormat(Qt::PlainText);
    setTextColour(m_helpText, Palette::TextSecondary);
    firstSide->addStretch(1);
    firstSide->addWidget(m_helpText);
    firstSide->addLayout(makeButtons(FirstRow, m_firstRow));
    firstSide->addStretch(1);
    first->addLayout(firstSide, 1);
    column->addLayout(first);

    m_divider = new QWidget(m_content);
    m_divider->setObjectName(QStringLiteral("dashboardDivider"));
    m_divider->setAutoFillBackground(true);
    QPalette dividerColours = m_divider->palette();
    dividerColours.setColor(QPalette::Window, Palette::Divider);
    m_divider->setPalette(dividerColours);
    m_divider->setFixedHeight(1);
    m_aboveDivider = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_belowDivider = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_aboveDivider);
    column->addWidget(m_divider);
    column->addSpacerItem(m_belowDivider);

    // Second row: the mock-exam card and four buttons.
    auto* second = new QHBoxLayout();
    m_secondRowLayout = second;
    m_examCard = new DashboardCard(m_context.asset(QStringLiteral("assets/images/image/exam.png")), 3, m_content);
    m_examCard->setObjectName(QStringLiteral("simulatedExamCard"));
    connect(m_examCard, &QAbstractButton::clicked, this, [this] { trigger(Action::MockExam); });
    m_controls[static_cast<size_t>(Action::MockExam)] = m_examCard;
    second->addWidget(m_examCard, 0, Qt::AlignTop);
    second->addLayout(makeButtons(SecondRow, m_secondRow), 1);
    column->addLayout(second);

    // The third QR-code entry of the home data, centred.
    m_qrRow = new QWidget(m_content);
    m_qrRow->setObjectName(QStringLiteral("dashboardQrRow"));
    auto* qr = new QHBoxLayout(m_qrRow);
    qr->setContentsMargins(0, 0, 0, 0);
    qr->addStretch(1);
    m_qrTitle = new QLabel(m_qrRow);
    m_qrTitle->setObjectName(QStringLiteral("dashboardQrTitle"));
    m_qrTitle->setTextFormat(Qt::PlainText);
    setTextColour(m_qrTitle, Palette::Text);
    m_qrPicture = new NetworkImage(m_qrRow);
    m_qrPicture->setObjectName(QStringLiteral("dashboardQrPicture"));
    m_qrPicture->setFit(NetworkImage::Fit::Contain);
    qr->addWidget(m_qrTitle);
    qr->addWidget(m_qrPicture);
    qr->addStretch(1);
    column->addStretch(1);
    m_listFailed = new LoadFailedView(m_context, m_content);
    m_listFailed->setObjectName(QStringLiteral("dashboardListFailed"));
    m_listFailed->hide();
    connect(m_listFailed, &LoadFailedView::retryRequested, this, [this] {
        if (!m_failedExamType.isEmpty())
            openQuestionSet(m_failedExamType, m_failedOpenOnRefusal);
    });
    column->addWidget(m_listFailed);
    column->addWidget(m_qrRow);
    column->addStretch(1);

    m_stack->addWidget(m_content);

    m_failedView = new LoadFailedView(m_context, this);
    m_failedView->setObjectName(QStringLiteral("dashboardFailed"));
    connect(m_failedView, &LoadFailedView::retryRequested, this,
            [this] { m_context.providers->home()->retryHomeData(); });
    m_stack->addWidget(m_failedView);
}

QWidget* HomeExamPage::control(Action action) const
{
    return m_controls.at(static_cast<size_t>(action));
}

DialogOverlay* HomeExamPage::loginDialog() const
{
    return m_loginDialog;
}

bool HomeExamPage::isLoading() const
{
    return m_stack->currentWidget() != m_content;
}

void HomeExamPage::refresh()
{
    const HomeProvider* home = m_context.providers->home();
    if (!home->hasHomeData()) {
        if (home->homeFailed())
            m_stack->setCurrentWidget(m_failedView);
        else
            m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentWidget(m_content);

    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    const bool chinese = texts.isChinese();
    const CarModel& car = home->carModel();
    const auto& questions = home->homeData().data.questions;

    m_practiceCard->line(0)->setText((chinese ? car.zhTitle : car.uyTitle).value_or(QString()));
    m_practiceCard->line(1)->setText(texts.pick(QStringLiteral("جەمئىي"), QStringLiteral("总共")) + u' ' +
                                     count(m_subject == 1 ? questions.one : questions.four) + u' ' + texts.subject());
    m_practiceCard->line(2)->setText(QString::number((m_subject == 1 ? home->oneCurrent() : home->fourCurrent()) + 1));
    m_practiceCard->line(3)->setText(texts.sequentialPractice());
    m_practiceCard->setAccessibleName(texts.sequentialPractice());

    m_examCard->line(0)->setText(texts.highestScore());
    m_examCard->line(1)->setText(QStringLiteral("100"));
    m_examCard->line(2)->setText(texts.simulatedExam());
    m_examCard->setAccessibleName(texts.simulatedExam());

    m_helpText->setText(texts.helpText());
    const QString firstLabels[4] = {texts.type(), texts.examIcon(), texts.collect(), texts.errorbtn()};
    for (int i = 0; i < 4; ++i)
        m_firstRow.at(i)->setLabel(firstLabels[i]);
    const std::optional<qint64> difficult = m_subject == 1 ? (chinese ? car.zhOneSimplify : car.uyOneSimplify)
                                                           : (chinese ? car.zhFourSimplify : car.uyFourSimplify);
    const QString secondLabels[4] = {texts.simulatedYesExam(),
                                     texts.difficult() + u' ' + count(difficult) + u' ' + texts.subject(),
                                     texts.achievement(), texts.skill()};
    for (int i = 0; i < 4; ++i)
        m_secondRow.at(i)->setLabel(secondLabels[i]);

    // Left open by the home data's shape: with fewer than three QR-code entries the row stays empty.
    const QList<QrCodeItemModel>& entries = home->qrCodeList();
    m_qrRow->setVisible(entries.size() >= 3);
    if (entries.size() >= 3) {
        const QrCodeItemModel& entry = entries.at(2);
        m_qrTitle->setText((chinese ? entry.zhTitle : entry.uyTitle).value_or(QString()));
        const QString image = entry.image.value_or(QString());
        if (m_qrPicture->url() != image)
            m_qrPicture->setUrl(image);
    }
}

void HomeExamPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };

    m_content->layout()->setContentsMargins(scale.w(MarginUnits), scale.h(MarginUnits * 0.6), scale.w(MarginUnits),
                                            scale.h(MarginUnits * 0.4));
    for (QSpacerItem* gap : {m_aboveDivider, m_belowDivider})
        gap->changeSize(0, scale.h(DividerGapUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_content->layout()->invalidate();
    for (DashboardCard* card : {m_practiceCard, m_examCard}) {
        card->setFixedSize(scale.w(CardUnits), scale.h(CardUnits));
        card->setSpacing(scale.h(4));
        card->layout()->setContentsMargins(scale.w(10), scale.h(10), scale.w(10), scale.h(10));
    }
    m_firstRowLayout->setSpacing(scale.w(RowGapUnits));
    m_secondRowLayout->setSpacing(scale.w(RowGapUnits));

    m_practiceCard->line(0)->setFont(Fonts::sized(scale, 16, QFont::DemiBold));
    m_practiceCard->line(1)->setFont(Fonts::sized(scale, 14));
    m_practiceCard->line(2)->setFont(Fonts::sized(scale, 30, QFont::Bold));
    m_practiceCard->line(3)->setFont(Fonts::sized(scale, 18));
    setTextColour(m_practiceCard->line(2), Palette::OnCardHighlight);
    m_examCard->line(0)->setFont(Fonts::sized(scale, 16));
    m_examCard->line(1)->setFont(Fonts::sized(scale, 30, QFont::Bold));
    m_examCard->line(2)->setFont(Fonts::sized(scale, 18));
    setTextColour(m_examCard->line(1), Palette::OnCardScore);

    m_helpText->setFont(Fonts::sized(scale, HelpPoints));
    const QFont buttonFont = Fonts::sized(scale, ButtonPoints);
    for (DashboardButton* button : m_firstRow + m_secondRow) {
        button->setMetrics(square(ButtonPictureUnits), scale.h(ButtonGapUnits), buttonFont);
        button->setMinimumHeight(0);
    }
    m_qrTitle->setFont(Fonts::sized(scale, QrTitlePoints));
    const int qrSide = square(QrPictureUnits);
    m_qrPicture->setFixedSize(qrSide, qrSide);
    static_cast<QHBoxLayout*>(m_qrRow->layout())->setSpacing(scale.w(16));
    const int ring = square(LoadingUnits);
    m_loading->setFixedSize(ring, ring);
    m_loading->setLineWidth(std::max(3, ring / 10));
}

void HomeExamPage::trigger(Action action)
{
    // Every action needs a logged-in learner; without one the login dialog opens and nothing else happens.
    if (!UserServices::userInfoState()) {
        m_context.providers->user()->getLoginCode();
        _showLoginCodeDialog();
        return;
    }
    switch (action) {
    case Action::Practice:
        openQuestionSet(QString::fromLatin1(ExamServices::Practice), false);
        break;
    case Action::MockExam:
        m_context.providers->settings()->setFontSize(MockExamFontSize);
        openMockExam(QStringLiteral("simulated_exam_one"));
        break;
    case Action::Categories:
        goRoute(QStringLiteral("cate"));
        break;
    case Action::RoadSigns:
        goRoute(QStringLiteral("traffic_accident"));
        break;
    case Action::Marked:
        goRoute(QStringLiteral("exam"), QString::fromLatin1(ExamServices::CollectList), true);
        break;
    case Action::Wrong:
        goRoute(QStringLiteral("exam"), QString::fromLatin1(ExamServices::ErrorList), true);
        break;
    case Action::ExamHall:
        openMockExam(QStringLiteral("real_simulation_exam_entrance"));
        break;
    case Action::Difficult:
        openQuestionSet(QString::fromLatin1(ExamServices::Simplify), true);
        break;
    case Action::Results:
        goRoute(QStringLiteral("ranking"));
        break;
    case Action::Skills:
        goRoute(QStringLiteral("skill"));
        break;
    }
}

void HomeExamPage::openQuestionSet(const QString& examType, bool openOnRefusal)
{
    // A list already on its way: a second click would fetch and store it twice. A click for that very list
    // makes its answer open it, also when a background retry asked for it. A click for another list waits for
    // the learner's own earlier click, but not for a background retry: that one goes on only to store its list.
    if (!m_fetchingType.isEmpty()) {
        if (m_fetchingType == examType) {
            m_openWhenFetched = true;
            return;
        }
        if (!m_fetchInBackground)
            return;
    }
    m_listRetry->cancel(); // the learner's click asks now
    if (!m_context.shell || !m_context.shell->isMaximized())
        m_context.providers->settings()->setFontSize(PracticeFontSize);
    fetchQuestionSet(examType, openOnRefusal, true);
}

void HomeExamPage::fetchQuestionSet(const QString& examType, bool openOnRefusal, bool open)
{
    m_fetchingType = examType;
    m_openWhenFetched = open;
    m_fetchInBackground = !open;
    const quint64 fetch = ++m_fetch;
    const auto arrived = [this, examType, openOnRefusal, inUse = open, fetch](ExamProvider::ListFetch outcome) {
        if (fetch != m_fetch)
            return; // overtaken by the learner's click for another list: its answer decides what shows
        m_fetchingType.clear();
        // Opened only while the learner still waits on the dashboard for it (a stored list answers at once,
        // during the click).
        const bool open = std::exchange(m_openWhenFetched, false) &&
                          (outcome == ExamProvider::ListFetch::AlreadyStored || isVisible());
        // A refusal opens the list the progress record holds where the action allows it; anything else that
        // stored nothing leaves the practice closed, and the learner is told so.
        if (outcome != ExamProvider::ListFetch::AlreadyStored && outcome != ExamProvider::ListFetch::Stored &&
            !(openOnRefusal && outcome == ExamProvider::ListFetch::Refused)) {
            qCInfo(lcDashboard) << "no question list; the practice stays closed";
            m_failedExamType = examType;
            m_failedOpenOnRefusal = openOnRefusal;
            m_listFailed->show();
            m_listRetry->failed();
            return;
        }
        m_failedExamType.clear();
        m_listFailed->hide();
        m_listRetry->succeeded();
        if (open) {
            // A click that came while a background retry was fetching this list: it becomes the one in use now.
            if (!inUse)
                m_context.providers->exam()->useExamType(examType);
            openExamRoute();
        }
    };
    // The learner's click makes the list the one in use at once; a background retry only fetches and stores it
    // (under the exam type it was asked for), so whatever the learner opened meanwhile stays in use.
    if (open)
        m_context.providers->exam()->fetchQuestionList(examType, m_subject, this, arrived);
    else
        m_context.providers->exam()->prefetchQuestionList(examType, m_subject, this, arrived);
}

void HomeExamPage::openExamRoute()
{
    goRoute(QStringLiteral("exam"), QString(), true);
}

void HomeExamPage::openMockExam(const QString& route)
{
    // A mock-exam list is fetched (and the exam type switched) only for a screen that shows it; until then the
    // route's placeholder is all there is, and a fetched list would only replace the stored one.
    if (!m_context.router->isBuilt(route)) {
        goRoute(route);
        return;
    }
    m_context.providers->exam()->newMockExam();
    goRoute(route);
}

void HomeExamPage::goRoute(const QString& route, const QString& source, bool withSubject)
{
    RouteParams params;
    if (withSubject) {
        params.append({QStringLiteral("suject"), QString::number(m_subject)});
        // No source: the list of the exam type in use.
        params.append({QStringLiteral("source"), source.isEmpty() ? QVariant() : QVariant(source)});
    }
    m_context.router->go(route, params);
}

void HomeExamPage::_showLoginCodeDialog()
{
    if (m_loginDialog)
        return;
    DialogOverlay::Options options;
    // Outside clicks leave it open (a stray click must not cost the learner the picture); its close control and
    // Escape return to the page.
    options.closeOnOutsideClick = false;
    options.closeOnEscape = true;
    const Scale* scale = m_context.scale;
    options.panelSize = [scale] {
        return QSize(scale->w(LoginCodeDialog::WidthUnits), scale->h(LoginCodeDialog::HeightUnits));
    };
    options.shadowRadius = 12;
    auto* content = new LoginCodeDialog(m_context);
    m_loginDialog = DialogOverlay::open(this, content, options);
    connect(content, &LoginCodeDialog::closeRequested, m_loginDialog.data(), &DialogOverlay::dismiss);
    connect(m_loginDialog.data(), &DialogOverlay::closed, this, [this] { m_loginDialog = nullptr; });
    // The poll that sees the scan asks for the dialog to close.
    connect(m_context.providers->user(), &UserProvider::loginDialogCloseRequested, m_loginDialog.data(),
            &DialogOverlay::dismiss);
}

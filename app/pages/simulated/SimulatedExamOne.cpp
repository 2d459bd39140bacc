/*
 * Builds the mock exam entrance once and keeps it current through two passes that the constructor
 * runs and also connects to signals. refresh rewrites every translated text, and it swaps the
 * start and hall buttons for the failure view while the exam provider reports a failed list.
 * applyScale resizes the cards, the avatar and the fonts. build must run first, because both
 * passes dereference the widgets it creates. Every figure on the candidate card and every rule is
 * fixed, so only the language and the list failure change what is shown; Enter follows the same
 * visibility choice, and destroying the page stops the provider's retries.
 */
#include "SimulatedExamOne.h"

#include "ExamLook.h"
#include "SampleAvatar.h"
#include "l10n/AppLocalizations.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The nickname that build puts on the sample card; refresh never touches it, so it reads the same
// in both languages.
const QString SimulatedExamOne::SampleNickname = QStringLiteral("Tembir");

namespace {
// A one-pixel-high strip filled with the divider colour; the fixed height keeps layouts from
// giving it vertical space, while its width follows the layout that holds it.
QWidget* line(QWidget* parent)
{
    auto* divider = new QWidget(parent);
    ExamLook::fill(divider, Palette::Divider);
    divider->setFixedHeight(1);
    return divider;
}

// Stacks two labels four pixels apart with the same alignment; the layout has no parent until the
// caller's addLayout takes it, and its spacing is not scaled.
QVBoxLayout* pair(QLabel* top, QLabel* bottom, Qt::Alignment alignment)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    column->addWidget(top, 0, alignment);
    column->addWidget(bottom, 0, alignment);
    return column;
}
} // namespace

SimulatedExamOne::SimulatedExamOne(AppContext& context, QWidget* parent) : ShadedExamPage(context, parent)
{
    setObjectName(QStringLiteral("simulatedExamOne"));
    build();
    // refresh re-reads every text and the failure flag, so a change from any of these three
    // providers redraws the whole page.
    connect(m_context.providers->settings(), &SettingsProvider::changed, this, &SimulatedExamOne::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &SimulatedExamOne::refresh);
    ExamProvider* exam = m_context.providers->exam();
    connect(exam, &ExamProvider::changed, this, &SimulatedExamOne::refresh);
    // Leaving the entrance (home, or into the exam) ends the list's background retries.
    connect(this, &QObject::destroyed, exam, [exam] { exam->stopRetries(); });
    // Only sizes and fonts follow the scale; no text depends on it.
    connect(m_context.scale, &Scale::changed, this, &SimulatedExamOne::applyScale);
    // Both passes run once now, so the page is complete before the first signal arrives.
    refresh();
    applyScale();
}

void SimulatedExamOne::build()
{
    // The cards, a stretch and the failure view all go into this layout, and each card is a child
    // of m_shade.
    QVBoxLayout* shade = buildShade(QStringLiteral("simulatedShade"));

    // The candidate card: every figure on it is a fixed sample.
    m_card = new RoundedPanel(Palette::Surface, m_shade);
    m_card->setObjectName(QStringLiteral("candidateCard"));
    auto* card = new QVBoxLayout(m_card);
    auto* top = new QHBoxLayout();
    m_avatar = new SampleAvatar(m_card);
    top->addWidget(m_avatar);
    m_nickname = ExamLook::label(m_card, QStringLiteral("sampleNickname"), Palette::Text);
    m_nickname->setText(SampleNickname);
    m_passCount = ExamLook::label(m_card, QStringLiteral("passCountLabel"), Palette::TextSecondary);
    top->addLayout(pair(m_nickname, m_passCount, Qt::AlignLeading));
    top->addStretch(1);
    m_uid = ExamLook::label(m_card, QStringLiteral("uidLabel"), Palette::Text);
    m_uid->setText(QStringLiteral("UID:1"));
    // The value under the translated pass-count title is a fixed figure; applyScale gives it its
    // own font family.
    m_five = ExamLook::label(m_card, QStringLiteral("passCountValue"), Palette::Brand);
    m_five->setText(QStringLiteral("5"));
    top->addLayout(pair(m_uid, m_five, Qt::AlignHCenter));
    card->addLayout(top);
    // Each divider is kept in m_lines and added to the layout from the list's last entry.
    m_lines.append(line(m_card));
    card->addWidget(m_lines.last());
    auto* figures = new QHBoxLayout();
    m_latestTitle = ExamLook::label(m_card, QStringLiteral("latestScoreTitle"), Palette::TextSecondary);
    m_latestValue = ExamLook::label(m_card, QStringLiteral("latestScoreValue"), Palette::Text);
    m_usedTitle = ExamLook::label(m_card, QStringLiteral("usedTimeTitle"), Palette::TextSecondary);
    m_usedValue = ExamLook::label(m_card, QStringLiteral("usedTimeValue"), Palette::Text);
    // Stretches of 1, 2 and 1 centre the two columns with twice as much gap between them as at the
    // sides: 400 spare pixels become 100, 200 and 100.
    figures->addStretch(1);
    figures->addLayout(pair(m_latestTitle, m_latestValue, Qt::AlignHCenter));
    figures->addStretch(2);
    figures->addLayout(pair(m_usedTitle, m_usedValue, Qt::AlignHCenter));
    figures->addStretch(1);
    card->addLayout(figures);
    shade->addWidget(m_card);

    // The rules card: fixed texts, whatever licence type and subject are chosen.
    m_rules = new RoundedPanel(Palette::Surface, m_shade);
    m_rules->setObjectName(QStringLiteral("rulesCard"));
    auto* rules = new QVBoxLayout(m_rules);
    auto* facts = new QHBoxLayout();
    m_licence = ExamLook::label(m_rules, QStringLiteral("licenceRule"), Palette::Text);
    m_total = ExamLook::label(m_rules, QStringLiteral("totalRule"), Palette::Text);
    m_time = ExamLook::label(m_rules, QStringLiteral("timeRule"), Palette::Text);
    facts->addWidget(m_licence);
    facts->addStretch(1);
    facts->addWidget(m_total);
    facts->addStretch(1);
    facts->addWidget(m_time);
    rules->addLayout(facts);
    auto* heading = new QHBoxLayout();
    m_standard = ExamLook::label(m_rules, QStringLiteral("standardTitle"), Palette::TextHint);
    m_lines.append(line(m_rules));
    // The dividers on either side share the spare width equally, with stretch 1 each, so the title
    // stays centred between them.
    heading->addWidget(m_lines.last(), 1, Qt::AlignVCenter);
    heading->addWidget(m_standard);
    m_lines.append(line(m_rules));
    heading->addWidget(m_lines.last(), 1, Qt::AlignVCenter);
    rules->addLayout(heading);
    m_rule = ExamLook::label(m_rules, QStringLiteral("passRule"), Palette::TextHint);
    m_rule->setAlignment(Qt::AlignCenter);
    // The pass rule is one long sentence; wrapping keeps it inside the card's width.
    m_rule->setWordWrap(true);
    rules->addWidget(m_rule);
    shade->addWidget(m_rules);
    // The stretch keeps both cards at the top, so the failure view added below it lands at the
    // bottom.
    shade->addStretch(1);

    m_start = addButton(QStringLiteral("startExamButton"));
    // Both buttons only navigate; nothing is loaded here.
    connect(m_start, &QPushButton::clicked, this, [this] { m_context.router->go(QStringLiteral("simulated_exam")); });
    m_hall = addButton(QStringLiteral("hallExamButton"));
    connect(m_hall, &QPushButton::clicked, this,
            [this] { m_context.router->go(QStringLiteral("real_simulation_exam_entrance")); });
    // Hidden until refresh sees a failed list; its retry asks the provider for the list again.
    m_failed = new LoadFailedView(m_context, m_shade);
    m_failed->setObjectName(QStringLiteral("mockListFailed"));
    m_failed->hide();
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] { m_context.providers->exam()->retryList(); });
    shade->addWidget(m_failed);
}

void SimulatedExamOne::refresh()
{
    // The buttons and the failure view are exclusive: a failed list hides both ways in, and
    // keyPressEvent reads the start button's visibility to decide what Enter does.
    const bool failed = m_context.providers->exam()->listFailed();
    m_start->setVisible(!failed);
    m_hall->setVisible(!failed);
    m_failed->setVisible(failed);
    // pick returns one text of each pair for the current locale, so every label is rewritten on
    // each language change.
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    m_passCount->setText(
        texts.pick(QStringLiteral("ئىمتاھاندىن ئۆتكەن قىتىم سانىڭىز"), QStringLiteral("通过考试次数")));
    m_latestTitle->setText(texts.pick(QStringLiteral("ئەڭ يىڭى ئىمتاھان نەتىجىسى"), QStringLiteral("最新考试成绩")));
    // The sample figures 90 and 40 stay fixed; only their units are translated.
    m_latestValue->setText(QStringLiteral("90 ") + texts.pick(QStringLiteral("نومۇر"), QStringLiteral("分")));
    m_usedTitle->setText(texts.pick(QStringLiteral("كەتكەن ۋاقىت"), QStringLiteral("用时间")));
    m_usedValue->setText(QStringLiteral("40 ") + texts.pick(QStringLiteral("مىنۇت"), QStringLiteral("分钟")));
    m_licence->setText(texts.pick(QStringLiteral("پىراۋا تۈرى"), QStringLiteral("驾照项目")) +
                       QStringLiteral(" C1/C2/C3"));
    m_total->setText(texts.pick(QStringLiteral("جەمئىي سۇئال"), QStringLiteral("总题数")) + QStringLiteral(" :100"));
    m_time->setText(texts.pick(QStringLiteral("ئىمتاھان ۋاقتى"), QStringLiteral("考试时间")) + QStringLiteral("45 ") +
                    texts.pick(QStringLiteral("مىنۇت"), QStringLiteral("分钟")));
    m_standard->setText(texts.pick(QStringLiteral("لاياقەت ئۆلچىمى"), QStringLiteral("合格标准")));
    // The rule joins the fixed numbers 100 and 90 to translated pieces, with spaces between them.
    m_rule->setText(
        QStringLiteral(" ") + texts.pick(QStringLiteral("تولۇق نومۇر"), QStringLiteral("总分")) +
        QStringLiteral(" 100 ") + texts.pick(QStringLiteral("نومۇر"), QStringLiteral("分")) + QStringLiteral(" 90 ") +
        texts.pick(QStringLiteral("دىن يۇقىرى ئالسىڭىز لاياقەتلىك بولىسىز"), QStringLiteral("分以上能合格")));
    m_start->setText(texts.pick(QStringLiteral("ئىمتاھاننى باشلاش"), QStringLiteral("开始考试")));
    m_hall->setText(texts.pick(QStringLiteral("ھەقىقىي ئىمتاھان"), QStringLiteral("真实模拟考试")));
}

void SimulatedExamOne::applyScale()
{
    const Scale& scale = *m_context.scale;
    // Takes the smaller of the width-scaled and height-scaled sizes, so round and square shapes
    // keep their proportions: if w(10) gives 12 and h(10) gives 9, square(10) is 9.
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };
    scaleShade(24, 24, 16);
    // Both cards share the same radius, margins and spacing.
    for (RoundedPanel* card : {m_card, m_rules}) {
        card->setRadius(square(10));
        card->layout()->setContentsMargins(scale.w(20), scale.h(14), scale.w(20), scale.h(14));
        card->layout()->setSpacing(scale.h(12));
    }
    const int avatar = square(AvatarUnits);
    m_avatar->setFixedSize(avatar, avatar);
    const QFont text = Fonts::sized(scale, TextPoints);
    const QFont value = Fonts::sized(scale, ValuePoints, QFont::Bold);
    // All labels except m_latestValue, m_usedValue and m_five get the text font; the nickname is
    // in the list but is given its own font right after, so this loop must come first.
    for (QLabel* label :
         {m_nickname, m_passCount, m_uid, m_latestTitle, m_usedTitle, m_licence, m_total, m_time, m_standard, m_rule})
        label->setFont(text);
    m_nickname->setFont(Fonts::sized(scale, ValuePoints - 2, QFont::Bold));
    m_latestValue->setFont(value);
    m_usedValue->setFont(value);
    // A copy, so changing its family leaves the font of the two score values alone.
    QFont five = value;
    five.setFamily(QStringLiteral("ukijekran")); // a figure, drawn the same in both languages
    m_five->setFont(five);
}

void SimulatedExamOne::keyPressEvent(QKeyEvent* event)
{
    // Enter starts the exam, as the first button does (or retries the list while it could not be fetched).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // refresh set this visibility: when the list failed, the start button is hidden and Enter
        // presses the failure view's retry instead.
        if (m_start->isVisible())
            m_start->click();
        else
            m_failed->retryButton()->click();
        return;
    }
    // Any other key goes to the base page.
    ShadedExamPage::keyPressEvent(event);
}

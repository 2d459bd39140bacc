/*
 * Builds the result screen of a mock exam and rebuilds every text and colour from the providers
 * whenever the exam, home, settings or language provider changes, so later figures replace earlier
 * ones. build lays out a row with the avatar and a picture, then a card holding the three counts,
 * a table of time, subject and licence, and a score dial with two labels inside it; applyScale
 * sizes all of it. refresh derives the unanswered count, clamps the dial, and colours the score
 * and verdict by the exam's pass flag. Both buttons go through loadNewExam, which starts a new
 * mock exam before navigating.
 */
#include "SimulatedResultExamPage.h"

#include "ExamLook.h"
#include "SampleAvatar.h"
#include "l10n/AppLocalizations.h"
#include "provider/ExamProvider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/AssetPicture.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The light grey track of a passed score and the faint red of a failed one.
const QColor PassedTrack{0xE4, 0xE6, 0xEA};
// Palette::Wrong at 20% opacity; changing the copy leaves the palette colour as it is.
QColor failedTrack()
{
    QColor red = Palette::Wrong;
    red.setAlphaF(0.2);
    return red;
}
} // namespace

SimulatedResultExamPage::SimulatedResultExamPage(AppContext& context, QWidget* parent) : ShadedExamPage(context, parent)
{
    setObjectName(QStringLiteral("simulatedResult"));
    build();
    connect(m_context.providers->settings(), &SettingsProvider::changed, this, &SimulatedResultExamPage::refresh);
    connect(m_context.providers->exam(), &ExamProvider::changed, this, &SimulatedResultExamPage::refresh);
    // The licence type can come from the home provider, so its changes trigger a refresh too.
    connect(m_context.providers->home(), &HomeProvider::changed, this, &SimulatedResultExamPage::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &SimulatedResultExamPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &SimulatedResultExamPage::applyScale);
    refresh();
    applyScale();
}

void SimulatedResultExamPage::build()
{
    QVBoxLayout* shade = buildShade(QStringLiteral("resultShade"));

    auto* pictures = new QHBoxLayout();
    m_avatar = new SampleAvatar(m_shade);
    pictures->addWidget(m_avatar, 0, Qt::AlignVCenter);
    pictures->addStretch(1);
    // The picture comes from a fixed asset path resolved through the context.
    m_picture = new AssetPicture(m_context.asset(QStringLiteral("assets/images/image/exam.png")), m_shade);
    m_picture->setObjectName(QStringLiteral("resultPicture"));
    pictures->addWidget(m_picture);
    shade->addLayout(pictures);

    m_card = new RoundedPanel(Palette::Surface, m_shade);
    m_card->setObjectName(QStringLiteral("resultCard"));
    auto* card = new QVBoxLayout(m_card);
    auto* counts = new QHBoxLayout();
    m_right = ExamLook::label(m_card, QStringLiteral("rightCount"), Palette::Text);
    m_unanswered = ExamLook::label(m_card, QStringLiteral("unansweredCount"), Palette::Text);
    m_wrong = ExamLook::label(m_card, QStringLiteral("wrongCount"), Palette::Text);
    counts->addWidget(m_right);
    counts->addStretch(1);
    counts->addWidget(m_unanswered);
    counts->addStretch(1);
    counts->addWidget(m_wrong);
    card->addLayout(counts);

    auto* details = new QHBoxLayout();
    // Titles go in column 0 and values in column 1, with one row each for time, subject and
    // licence.
    auto* table = new QGridLayout();
    m_timeTitle = ExamLook::label(m_card, QStringLiteral("timeTitle"), Palette::TextSecondary);
    m_subjectTitle = ExamLook::label(m_card, QStringLiteral("subjectTitle"), Palette::TextSecondary);
    m_licenceTitle = ExamLook::label(m_card, QStringLiteral("licenceTitle"), Palette::TextSecondary);
    m_timeValue = ExamLook::label(m_card, QStringLiteral("timeValue"), Palette::Text);
    m_subjectValue = ExamLook::label(m_card, QStringLiteral("subjectValue"), Palette::Text);
    m_licenceValue = ExamLook::label(m_card, QStringLiteral("licenceValue"), Palette::Text);
    table->addWidget(m_timeTitle, 0, 0);
    table->addWidget(m_timeValue, 0, 1);
    table->addWidget(m_subjectTitle, 1, 0);
    table->addWidget(m_subjectValue, 1, 1);
    table->addWidget(m_licenceTitle, 2, 0);
    table->addWidget(m_licenceValue, 2, 1);
    details->addLayout(table);
    // The stretch pushes the dial to the far end of the row.
    details->addStretch(1);

    m_dial = new ProgressRing(m_card);
    m_dial->setObjectName(QStringLiteral("scoreDial"));
    m_dial->setColor(Palette::Brand); // the accent colour
    // The labels sit inside the dial through a layout on the dial itself; the equal stretches
    // above and below centre them, and the bottom and top alignments make the score and verdict
    // meet at the middle.
    auto* inside = new QVBoxLayout(m_dial);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    m_score = ExamLook::label(m_dial, QStringLiteral("scoreText"), Palette::Brand);
    m_verdict = ExamLook::label(m_dial, QStringLiteral("verdictText"), Palette::Text);
    m_score->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_verdict->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    inside->addStretch(1);
    inside->addWidget(m_score);
    inside->addWidget(m_verdict);
    inside->addStretch(1);
    details->addWidget(m_dial);
    card->addLayout(details);
    shade->addWidget(m_card);
    shade->addStretch(1);

    m_again = addButton(QStringLiteral("againButton"));
    // Both buttons start a new exam first; they differ only in the route they open.
    connect(m_again, &QPushButton::clicked, this, [this] { loadNewExam(QStringLiteral("simulated_exam_one")); });
    m_hall = addButton(QStringLiteral("resultHallButton"));
    connect(m_hall, &QPushButton::clicked, this,
            [this] { loadNewExam(QStringLiteral("real_simulation_exam_entrance")); });
}

void SimulatedResultExamPage::loadNewExam(const QString& route)
{
    // The same steps as the dashboard's before it opens an exam: the next attempt starts with no answer.
    m_context.providers->exam()->newMockExam();
    m_context.router->go(route);
}

void SimulatedResultExamPage::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    const ExamProvider* exam = m_context.providers->exam();
    // Unanswered is what remains of the question slots after the right and wrong answers: 100
    // slots, 82 right and 8 wrong leave 10.
    const int slots = int(exam->details().size());
    const int unanswered = slots - exam->answerNum() - exam->errorNum();
    m_right->setText(texts.pick(QStringLiteral("توغرا ئىشلىگىنىڭىز"), QStringLiteral("答对的")) +
                     QStringLiteral(" : ") + QString::number(exam->answerNum()));
    m_unanswered->setText(texts.pick(QStringLiteral("ئىشلىمىگىنىز"), QStringLiteral("没做的")) + QStringLiteral(":") +
                          QString::number(unanswered));
    m_wrong->setText(texts.pick(QStringLiteral("خاتالاشقانلىرىم"), QStringLiteral("错题")) + QStringLiteral(" : ") +
                     QString::number(exam->errorNum()));

    m_timeTitle->setText(texts.pick(QStringLiteral("كەتكەن ۋاقىت"), QStringLiteral("用时间")) + QStringLiteral("  :"));
    // time() is already text; only a space and the translated unit are added.
    m_timeValue->setText(exam->time() + u' ' + texts.pick(QStringLiteral("مىنۇت"), QStringLiteral("分钟")));
    m_subjectTitle->setText(texts.pick(QStringLiteral("ئىمتاھان تۈرى"), QStringLiteral("考试分类")));
    m_subjectValue->setText(QString::number(exam->subject()) + QStringLiteral("- ") +
                            texts.pick(QStringLiteral("تۈر"), QStringLiteral("分类")));
    m_licenceTitle->setText(texts.pick(QStringLiteral("پىراۋا تۈرى"), QStringLiteral("驾照项目")));
    // The licence comes from the home provider's map when that map is a non-empty JSON object, and
    // otherwise from the stored car record; the text under its "cate" key is shown.
    const Json& chosen = m_context.providers->home()->carMap();
    m_licenceValue->setText(
        JsonText::stringAt(chosen.is_object() && !chosen.empty() ? chosen : Storage::getData(StoreKeys::Car), "cate"));

    // The pass flag alone picks the track colour, the text colours and the verdict; the score
    // number is shown as it is.
    const bool passed = exam->transcript();
    // The dial only takes values from 0 to 100, while the label shows the raw score: 105 fills the
    // dial and still reads 105, and -3 leaves it empty.
    m_dial->setValue(std::clamp(exam->transcriptNum(), 0, 100));
    m_dial->setTrackColor(passed ? PassedTrack : failedTrack());
    m_score->setText(QString::number(exam->transcriptNum()) + u' ' +
                     texts.pick(QStringLiteral("نومۇر"), QStringLiteral("分")));
    // The score and the verdict switch to the wrong colour together when the exam is not passed.
    ExamLook::setTextColour(m_score, passed ? Palette::Brand : Palette::Wrong);
    m_verdict->setText(passed ? texts.pick(QStringLiteral("لاياقەتلىك"), QStringLiteral("合格"))
                              : texts.pick(QStringLiteral("لاياقەتسىز"), QStringLiteral("不合格")));
    ExamLook::setTextColour(m_verdict, passed ? Palette::Text : Palette::Wrong);

    m_again->setText(texts.pick(QStringLiteral("قايتىدىن باشلاش"), QStringLiteral("重新考试")));
    m_hall->setText(texts.pick(QStringLiteral("ھەقىقىي ئىمتاھان"), QStringLiteral("真实模拟考试")));
}

void SimulatedResultExamPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // The smaller of the two scaled sizes keeps the avatar, the picture and the dial square on any
    // window shape.
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };
    scaleShade(16, 20, 14);
    m_card->setRadius(square(10));
    m_card->layout()->setContentsMargins(scale.w(20), scale.h(14), scale.w(20), scale.h(14));
    m_card->layout()->setSpacing(scale.h(14));
    const int avatar = square(AvatarUnits);
    m_avatar->setFixedSize(avatar, avatar);
    const int picture = square(PictureUnits);
    m_picture->setFixedSize(picture, picture);
    m_picture->setCornerRadius(square(10));
    const int dial = square(DialUnits);
    m_dial->setFixedSize(dial, dial);
    // The ring width scales with the dial, 16 units out of 130, so its thickness keeps the same
    // share of the dial at any size.
    m_dial->setLineWidth(square(DialLineUnits));
    const QFont text = Fonts::sized(scale, TextPoints);
    // The count and table labels share one font; the score and verdict are then set bold.
    for (QLabel* label : {m_right, m_unanswered, m_wrong, m_timeTitle, m_subjectTitle, m_licenceTitle, m_timeValue,
                          m_subjectValue, m_licenceValue})
        label->setFont(text);
    m_score->setFont(Fonts::sized(scale, ScorePoints, QFont::Bold));
    m_verdict->setFont(Fonts::sized(scale, TextPoints, QFont::Bold));
}

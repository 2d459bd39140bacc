/*
 * The bottom bar of a question screen, with `kind` choosing the variant. In kind 1 the counter
 * opens the answer sheet; kind 2 adds a row of answer keys above the divider. Buttons either call
 * ExamProvider directly (next, previous, collect, select) or emit signals for the screen (answer,
 * settings, answer sheet). refresh runs on every exam or language change and rewrites the
 * counters, labels and key row. applyScale runs on every scale change and resizes everything.
 */
#include "ExamBottomBar.h"

#include "BilingualButton.h"
#include "GlyphButton.h"
#include "OptionBadge.h"
#include "OptionColors.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonNumber.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
void fillWith(QWidget* widget, const QColor& colour)
{
    // Autofill makes the palette's Window colour show; the divider and the lines between the
    // grouped buttons are drawn this way.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

// A single key of the answer row: the option key a click sends, and the sign shown.
struct AnswerKey
{
    QString key;
    QString sign;
};

QList<AnswerKey> answerKeysOf(const Json& question)
{
    QList<AnswerKey> keys;
    // An empty or non-object question gives no keys, which hides the answer row.
    if (!question.is_object() || question.empty())
        return keys;
    // Type 3 questions get exactly two keys: B shown as × and A shown as √, in that order.
    if (JsonNumber::integerOf(question.value("type", Json())) == 3)
        return {{QStringLiteral("B"), QStringLiteral("×")}, {QStringLiteral("A"), QStringLiteral("√")}};
    const Json options = question.value("testList", Json::array());
    if (!options.is_array())
        return keys;
    for (const Json& option : options) {
        const QString key = JsonText::stringAt(option, "key");
        // Any other question type uses each option's key both as what is sent and as what is
        // shown.
        keys.append({key, key});
    }
    return keys;
}
} // namespace

ExamBottomBar::ExamBottomBar(AppContext& context, int kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    setObjectName(QStringLiteral("examBottomBar%1").arg(kind));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The answer row is built first, so it becomes the column's first item and the navigation row
    // stays last, which applyScale relies on.
    if (m_kind == 2)
        buildAnswerRow();

    m_divider = new QWidget(this);
    fillWith(m_divider, Palette::Divider);
    m_divider->setFixedHeight(1);
    column->addWidget(m_divider);

    auto* row = new QHBoxLayout();
    column->addLayout(row);

    ExamProvider* exam = m_context.providers->exam();
    m_counter = new GlyphButton(LineGlyph::Kind::AnswerSheet, Palette::Brand, Qt::Horizontal, this);
    m_counter->setObjectName(QStringLiteral("examCounter"));
    if (m_kind == 1) {
        // The answer sheet is requested only after getNumList has been called on the provider.
        connect(m_counter, &QAbstractButton::clicked, this, [this, exam] {
            exam->getNumList();
            Q_EMIT answerSheetRequested();
        });
    } else {
        // In the other kinds the counter only displays the position.
        m_counter->setPassive(true);
    }
    row->addWidget(m_counter);
    row->addStretch(1);

    // Next, previous and show answer in one bordered group.
    m_group = new QWidget(this);
    m_group->setObjectName(QStringLiteral("examNavigation"));
    auto* groupRow = new QHBoxLayout(m_group);
    // The 1-pixel margins and spacing let the group's darker fill show as borders around and
    // between the three buttons.
    groupRow->setContentsMargins(1, 1, 1, 1);
    groupRow->setSpacing(1);
    fillWith(m_group, Palette::Divider.darker(110));
    m_next = new BilingualButton(QStringLiteral("كىيىنكى سۇئال"), QStringLiteral("下一题"), m_group);
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_previous = new BilingualButton(QStringLiteral("ئالدىنقى سۇئال"), QStringLiteral("上一题"), m_group);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_showAnswer = new BilingualButton(QStringLiteral("جاۋابىنى كۆرۈش"), QStringLiteral("看答案"), m_group);
    m_showAnswer->setObjectName(QStringLiteral("showAnswerButton"));
    for (BilingualButton* button : {m_next, m_previous, m_showAnswer}) {
        fillWith(button, Palette::Surface);
        groupRow->addWidget(button);
    }
    connect(m_next, &QAbstractButton::clicked, exam, [exam] { exam->setCurrentIndex(ExamProvider::MoveNext, 0); });
    connect(m_previous, &QAbstractButton::clicked, exam,
            [exam] { exam->setCurrentIndex(ExamProvider::MovePrevious, 0); });
    connect(m_showAnswer, &QAbstractButton::clicked, this, &ExamBottomBar::answerRequested);
    row->addWidget(m_group);
    row->addStretch(1);

    m_right = new GlyphButton(LineGlyph::Kind::TickCircle, Palette::Brand, Qt::Vertical, this);
    m_right->setObjectName(QStringLiteral("rightCounter"));
    m_right->setPassive(true);
    m_wrong = new GlyphButton(LineGlyph::Kind::CrossCircle, Palette::Wrong, Qt::Vertical, this);
    m_wrong->setObjectName(QStringLiteral("wrongCounter"));
    m_wrong->setPassive(true);
    row->addWidget(m_right);
    row->addWidget(m_wrong);
    row->addStretch(1);

    m_settings = new GlyphButton(LineGlyph::Kind::Gear, Palette::Text, Qt::Vertical, this);
    m_settings->setObjectName(QStringLiteral("settingsButton"));
    connect(m_settings, &QAbstractButton::clicked, this, &ExamBottomBar::settingsRequested);
    m_save = new GlyphButton(LineGlyph::Kind::Star, Palette::Text, Qt::Vertical, this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    connect(m_save, &QAbstractButton::clicked, exam, [exam] { exam->examCollect(); });
    row->addWidget(m_settings);
    row->addWidget(m_save);

    // The whole bar is refreshed on any exam change, not only when the question moves.
    connect(exam, &ExamProvider::changed, this, &ExamBottomBar::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &ExamBottomBar::refresh);
    connect(m_context.scale, &Scale::changed, this, &ExamBottomBar::applyScale);
    applyScale();
    refresh();
}

void ExamBottomBar::buildAnswerRow()
{
    m_answerRow = new QWidget(this);
    m_answerRow->setObjectName(QStringLiteral("answerKeyRow"));
    auto* row = new QHBoxLayout(m_answerRow);
    m_prompt = new QLabel(m_answerRow);
    m_prompt->setObjectName(QStringLiteral("answerPrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    QPalette colours = m_prompt->palette();
    colours.setColor(QPalette::WindowText, Palette::Text);
    m_prompt->setPalette(colours);
    row->addWidget(m_prompt);
    m_keyLayout = new QHBoxLayout();
    row->addLayout(m_keyLayout);
    row->addStretch(1);
    layout()->addWidget(m_answerRow);
}

void ExamBottomBar::refresh()
{
    const ExamProvider* exam = m_context.providers->exam();
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    // The counter shows the total first, then the 1-based position: "50/1" on the first of 50
    // questions.
    m_counter->setLabel(QString::number(exam->details().size()) + u'/' + QString::number(exam->current() + 1));
    m_right->setLabel(QString::number(exam->answerNum()));
    m_wrong->setLabel(QString::number(exam->errorNum()));
    m_settings->setLabel(texts.pick(QStringLiteral("تەڭشەك"), QStringLiteral("设置")));
    m_save->setLabel(texts.pick(QStringLiteral("ساقلاش"), QStringLiteral("保存")));
    // The star turns the Wrong colour while the question is collected.
    m_save->glyph()->setColor(exam->isCollect() ? Palette::Wrong : Palette::Text);
    if (m_kind == 2)
        refreshAnswerRow();
}

void ExamBottomBar::refreshAnswerRow()
{
    const ExamProvider* exam = m_context.providers->exam();
    const Json& question = exam->currentQuestion();
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    m_prompt->setText(texts.pick(QStringLiteral("توغرا جاۋاپنى تاللاڭ"), QStringLiteral("请选择正确答案")));
    const QList<AnswerKey> keys = answerKeysOf(question);
    m_answerRow->setVisible(!keys.isEmpty());

    // Reuse the keys already there; only their number changes with the question type.
    while (m_keys.size() > keys.size())
        delete m_keys.takeLast();
    const Scale& scale = *m_context.scale;
    // The square side is the smaller of the scaled width and the scaled height.
    const int side = std::min(scale.w(AnswerKeyUnits), scale.h(AnswerKeyUnits));
    while (m_keys.size() < keys.size()) {
        auto* badge = new OptionBadge(OptionBadge::Shape::Square, m_answerRow);
        badge->setObjectName(QStringLiteral("answerKey%1").arg(m_keys.size()));
        badge->setCursor(Qt::PointingHandCursor);
        badge->setFixedSize(side, side);
        badge->setFont(Fonts::sized(scale, 13));
        connect(badge, &QAbstractButton::clicked, this, [this, badge] {
            ExamProvider* exam = m_context.providers->exam();
            // The key is read from the property at click time, so a reused badge sends the current
            // question's key. A false result from selectClick opens the answer view through the
            // same signal as the show-answer button.
            if (!exam->selectClick(badge->property("optionKey").toString()))
                Q_EMIT answerRequested();
        });
        m_keyLayout->addWidget(badge);
        m_keys.append(badge);
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        OptionBadge* badge = m_keys.at(i);
        badge->setText(keys.at(i).sign);
        badge->setProperty("optionKey", keys.at(i).key);
        const OptionColors::Look look = OptionColors::look(question, keys.at(i).key);
        badge->setColors(OptionColors::fill(look), OptionColors::border(look), OptionColors::letter(look));
    }
}

void ExamBottomBar::applyScale()
{
    const Scale& scale = *m_context.scale;
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The navigation row is the column's last item; the cast relies on the constructor adding it
    // as a QHBoxLayout after the answer row.
    auto* row = static_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    row->setContentsMargins(scale.w(6), scale.h(6), scale.w(6), scale.h(2));
    row->setSpacing(scale.w(8));
    const QFont counterFont = Fonts::sized(scale, CounterPoints);
    m_counter->setMetrics(QFontMetrics(counterFont).height(), scale.w(6), counterFont);
    for (BilingualButton* button : {m_next, m_previous, m_showAnswer})
        button->setPixelSize(scale.sp(ButtonPixels));
    const QFont countFont = Fonts::sized(scale, CountPoints);
    for (GlyphButton* counter : {m_right, m_wrong})
        counter->setMetrics(square(20), scale.h(2), countFont);
    const QFont toolFont = Fonts::sized(scale, ToolPoints);
    for (GlyphButton* tool : {m_settings, m_save})
        tool->setMetrics(square(22), scale.h(2), toolFont);
    if (m_kind == 2) {
        m_answerRow->layout()->setContentsMargins(scale.w(10), scale.h(8), scale.w(10), scale.h(8));
        static_cast<QHBoxLayout*>(m_answerRow->layout())->setSpacing(scale.w(10));
        m_keyLayout->setSpacing(scale.w(8));
        m_prompt->setFont(Fonts::sized(scale, PromptPoints));
        // Existing badges are resized here with the same formula refreshAnswerRow uses for the new
        // ones it creates.
        const int side = square(AnswerKeyUnits);
        for (OptionBadge* badge : m_keys) {
            badge->setFixedSize(side, side);
            badge->setFont(Fonts::sized(scale, 13));
        }
    }
}

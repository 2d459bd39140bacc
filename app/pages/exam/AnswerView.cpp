/*
 * Builds the answer panel once from a snapshot of the question. A verdict row shows the right keys
 * and, once committed, the chosen keys; below it come the analysis text and a default button that
 * emits closeRequested. The question counts as committed only when its "work" field is true.
 * Committed answers are coloured Brand when right and Wrong otherwise; uncommitted ones use plain
 * text colour and hide the chosen-answer label. hasHeightForWidth lets the parent size the panel
 * to the wrapped analysis, and paintEvent draws the rounded background behind everything.
 */
#include "AnswerView.h"

#include "buttons/BrandButton.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonNumber.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr double Radius = 12;

// Only WindowText is changed, which is the role QLabel draws its text with.
void colour(QLabel* label, const QColor& colour)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}
} // namespace

AnswerView::AnswerView(AppContext& context, const Json& question, bool right, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("answerView"));
    const Scale& scale = *context.scale;
    const AppLocalizations& texts = AppLocalizations::of(context.providers->language()->locale());
    const double fontSize = context.providers->settings()->fontSize();
    const QFont font = Fonts::sized(scale, fontSize);
    // "work" must be exactly true; a missing field or a non-object question counts as not
    // committed.
    const bool committed = question.is_object() && question.value("work", Json(false)) == true;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scale.w(24), scale.h(20), scale.w(24), scale.h(18));
    column->setSpacing(scale.h(14));

    auto* verdictRow = new QHBoxLayout();
    verdictRow->setSpacing(scale.w(24));
    m_rightAnswer = new QLabel(texts.pick(QStringLiteral("توغرا جاۋاپ"), QStringLiteral("正确答案")) +
                                   QStringLiteral("( ") + keysOf(question, "answer") + QStringLiteral(" )"),
                               this);
    m_rightAnswer->setObjectName(QStringLiteral("rightAnswer"));
    m_chosenAnswer = new QLabel(texts.pick(QStringLiteral("سىزنىڭ تاللىغىنىڭىز"), QStringLiteral("你选的答案")) +
                                    QStringLiteral("( ") + keysOf(question, "selectList") + QStringLiteral(" )"),
                                this);
    m_chosenAnswer->setObjectName(QStringLiteral("chosenAnswer"));
    // The `right` argument matters only for a committed question.
    const QColor verdict = !committed ? Palette::Text : right ? Palette::Brand : Palette::Wrong;
    for (QLabel* label : {m_rightAnswer, m_chosenAnswer}) {
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        colour(label, verdict);
    }
    m_chosenAnswer->setVisible(committed);
    verdictRow->addWidget(m_rightAnswer);
    verdictRow->addWidget(m_chosenAnswer);
    verdictRow->addStretch(1);
    column->addLayout(verdictRow);

    m_analysis = new QLabel(JsonText::displayTextAt(question, "analysis"), this);
    m_analysis->setObjectName(QStringLiteral("analysis"));
    m_analysis->setTextFormat(Qt::PlainText);
    m_analysis->setWordWrap(true);
    m_analysis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_analysis->setFont(font);
    colour(m_analysis, Palette::Text);
    column->addWidget(m_analysis);

    m_gotIt = new BrandButton(texts.gotIt(), this);
    m_gotIt->setObjectName(QStringLiteral("gotItButton"));
    m_gotIt->setFont(Fonts::sized(scale, fontSize + 2));
    const QFontMetrics metrics(m_gotIt->font());
    // The button is the text width plus 60 units wide and the font height plus 14 units tall. A
    // radius of half that height rounds its ends fully.
    m_gotIt->setMinimumSize(metrics.horizontalAdvance(m_gotIt->text()) + scale.w(60), metrics.height() + scale.h(14));
    m_gotIt->setRadius(m_gotIt->minimumHeight() / 2);
    // Enter and Space close the view wherever the focus is.
    m_gotIt->setDefault(true);
    connect(m_gotIt, &QPushButton::clicked, this, &AnswerView::closeRequested);
    column->addWidget(m_gotIt, 0, Qt::AlignHCenter);
}

QString AnswerView::keysOf(const Json& question, const char* indexes)
{
    if (!question.is_object())
        return {};
    // A missing key gives an empty array. A present value that is not an array is caught by the
    // check below.
    const Json options = question.value("testList", Json::array());
    const Json list = question.value(indexes, Json::array());
    if (!options.is_array() || !list.is_array())
        return {};
    QString keys;
    for (const Json& element : list) {
        const std::optional<qint64> index = JsonNumber::integerOf(element);
        // Negative, out-of-range and non-integer elements are skipped. Example: with option keys
        // A, B, C, D and the list [0, 2], the result is "AC".
        if (index && *index >= 0 && *index < qint64(options.size()))
            keys += JsonText::stringAt(options[size_t(*index)], "key");
    }
    return keys;
}

bool AnswerView::hasHeightForWidth() const
{
    return true;
}

int AnswerView::heightForWidth(int width) const
{
    // The height comes from the layout at the given width, so longer wrapped analysis text makes
    // the panel taller.
    return layout()->totalHeightForWidth(width);
}

void AnswerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Panel);
    // No pen is used; the rounded fill covers the whole widget, with a radius fixed at 12 pixels.
    painter.drawRoundedRect(QRectF(rect()), Radius, Radius);
}

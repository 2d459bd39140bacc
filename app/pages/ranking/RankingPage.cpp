/*
 * Shows the learner's stored exam history as a results page. build creates the widget tree,
 * _getData reads the history once, fills the counts and adds one row per record, refresh writes
 * every text in the current language, and applyScale sets sizes, margins and fonts. The
 * constructor runs them in this order, so rows exist before texts and sizes are applied to them.
 * Language changes rerun refresh and scale changes rerun applyScale.
 */
#include "RankingPage.h"

#include "HistoryRow.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonNumber.h"
#include "panels/RighetQrCode.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/ExamServices.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Creates a plain-text label with an object name and a text colour.
QLabel* textLabel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// A one-pixel filled strip used as a divider line.
QWidget* line(QWidget* parent)
{
    auto* divider = new QWidget(parent);
    divider->setAutoFillBackground(true);
    QPalette colours = divider->palette();
    colours.setColor(QPalette::Window, Palette::Divider);
    divider->setPalette(colours);
    divider->setFixedHeight(1);
    return divider;
}

// The score is the integer in "transcriptNum"; a record that is not an object, or has no usable
// number there, scores 0.
int scoreOf(const Json& record)
{
    return record.is_object() ? int(JsonNumber::integerOf(record.value("transcriptNum", Json())).value_or(0)) : 0;
}

// A record passes only when "transcript" is the boolean true; a missing field counts as not
// passed.
bool passed(const Json& record)
{
    return record.is_object() && record.value("transcript", Json(false)) == true;
}
} // namespace

RankingPage::RankingPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("rankingPage"));
    build();
    // providers and scale are used without null checks, so the context must set both.
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &RankingPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &RankingPage::applyScale);
    _getData();
    applyScale();
}

void RankingPage::build()
{
    QHBoxLayout* row = RighetQrCode::headedRow(m_context, this);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("rankingArea"));
    area->setAutoFillBackground(true);
    QPalette grey = area->palette();
    grey.setColor(QPalette::Window, Palette::Background);
    area->setPalette(grey);
    m_area = new QVBoxLayout(area);
    row->addWidget(area, 1);

    m_shade = new RoundedPanel(Palette::Brand, area);
    m_shade->setObjectName(QStringLiteral("rankingShade"));
    m_shade->setGradient(Palette::Brand, Palette::Surface);
    auto* shade = new QVBoxLayout(m_shade);
    m_area->addWidget(m_shade);

    m_ring = new ProgressRing(m_shade);
    m_ring->setObjectName(QStringLiteral("bestScoreRing"));
    m_ring->setColor(Palette::Ring);
    m_ring->setTrackColor(Palette::RingTrack);
    auto* inside = new QVBoxLayout(m_ring);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    m_score = textLabel(m_ring, QStringLiteral("bestScore"), Palette::OnBrand);
    m_rate = textLabel(m_ring, QStringLiteral("passRateText"), Palette::OnBrand);
    m_score->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_rate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    inside->addStretch(1);
    inside->addWidget(m_score);
    inside->addWidget(m_rate);
    inside->addStretch(1);
    shade->addWidget(m_ring, 0, Qt::AlignHCenter);

    m_panel = new RoundedPanel(Palette::Surface, m_shade);
    m_panel->setObjectName(QStringLiteral("rankingPanel"));
    auto* panel = new QVBoxLayout(m_panel);
    shade->addWidget(m_panel, 1);

    auto* counts = new QHBoxLayout();
    m_frequency = textLabel(m_panel, QStringLiteral("examFrequency"), Palette::Text);
    m_qualified = textLabel(m_panel, QStringLiteral("qualifiedCount"), Palette::Text);
    m_unqualified = textLabel(m_panel, QStringLiteral("unqualifiedCount"), Palette::Wrong);
    counts->addWidget(m_frequency);
    counts->addStretch(1);
    counts->addWidget(m_qualified);
    counts->addStretch(1);
    counts->addWidget(m_unqualified);
    panel->addLayout(counts);

    auto* heading = new QHBoxLayout();
    m_headingLines = {line(m_panel), line(m_panel)};
    m_detailsTitle = textLabel(m_panel, QStringLiteral("examDetails"), Palette::TextSecondary);
    heading->addWidget(m_headingLines.at(0), 1, Qt::AlignVCenter);
    heading->addWidget(m_detailsTitle);
    heading->addWidget(m_headingLines.at(1), 1, Qt::AlignVCenter);
    panel->addLayout(heading);

    m_header = new HistoryRow(Palette::BrandLight, Palette::Brand, m_panel);
    m_header->setObjectName(QStringLiteral("historyHeader"));
    panel->addWidget(m_header);

    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(QStringLiteral("historyScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list box gets no parent here; setWidget gives its ownership to the scroll area.
    auto* listBox = new QWidget();
    listBox->setObjectName(QStringLiteral("historyList"));
    listBox->setAutoFillBackground(true);
    QPalette white = listBox->palette();
    white.setColor(QPalette::Window, Palette::Surface);
    listBox->setPalette(white);
    m_list = new QVBoxLayout(listBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch keeps the rows at the top; _getData inserts rows before it.
    m_list->addStretch(1);
    m_scroll->setWidget(listBox);
    panel->addWidget(m_scroll, 1);
}

void RankingPage::_getData()
{
    const std::optional<Json> history = ExamServices::getExamSubmet();
    // With no stored history or a non-array value, the counts stay at zero and only the texts are
    // written.
    if (!history || !history->is_array()) {
        refresh();
        return; // no exam stored: the initial state stands
    }
    // The records are copied in reverse, so the last stored record comes first in the list.
    m_historyList = Json::array();
    for (auto it = history->rbegin(); it != history->rend(); ++it)
        m_historyList.push_back(*it);
    m_passCount = int(std::count_if(history->begin(), history->end(), passed));
    // The default here is true, so a record without "transcript" counts as neither passed nor
    // failed: [true, false, missing] gives 1 passed, 1 failed and 3 taken.
    m_failCount = int(std::count_if(history->begin(), history->end(), [](const Json& record) {
        return record.is_object() && record.value("transcript", Json(true)) == false;
    }));
    // Starting from 0 means an empty history, or one where every score is 0 or lower, shows a best
    // score of 0.
    int best = 0;
    for (const Json& record : *history)
        best = std::max(best, scoreOf(record));
    m_bestScore = history->empty() ? 0 : best;

    QWidget* listBox = m_scroll->widget();
    // Inserting at index i keeps the rows in list order ahead of the stretch, and row i always
    // shows m_historyList[i].
    for (size_t i = 0; i < m_historyList.size(); ++i) {
        auto* row = new HistoryRow(Palette::Background, Palette::Text, listBox);
        row->setObjectName(QStringLiteral("historyRow%1").arg(i));
        m_list->insertWidget(int(i), row);
        m_rows.append(row);
    }
    refresh();
}

void RankingPage::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    m_ring->setValue(m_bestScore);
    // The ring value and the label both show the best score, with the label adding a percent sign.
    m_score->setText(QString::number(m_bestScore) + u'%');
    m_rate->setText(texts.pick(QStringLiteral("ئۆتۈش نىسپىتىڭىز"), QStringLiteral("考过率")));
    const QString separator = QStringLiteral(" : ");
    m_frequency->setText(texts.examFrequency() + separator + QString::number(m_historyList.size()) + u' ' +
                         texts.order());
    m_qualified->setText(texts.qualified() + separator + QString::number(m_passCount) + u' ' + texts.order() + u' ');
    m_unqualified->setText(texts.unqualified() + separator + QString::number(m_failCount) + u' ' + texts.order());
    m_detailsTitle->setText(texts.examDetails());
    m_header->setTexts({texts.date(), texts.remainingTime(), texts.score(), texts.numBer()});
    // Rows and records share indices because _getData built both in the same order.
    for (int i = 0; i < m_rows.size(); ++i) {
        const Json& record = m_historyList[size_t(i)];
        // The four columns are date, time, pass or fail, and score.
        m_rows.at(i)->setTexts({JsonText::displayTextAt(record, "dateTime"), JsonText::displayTextAt(record, "time"),
                                passed(record) ? texts.qualified() : texts.unqualified(),
                                QString::number(scoreOf(record)) + u' ' + texts.numBer()});
    }
}

void RankingPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // Square sizes take the smaller of the horizontal and vertical scaling, so the ring and the
    // corners stay round: if w(130) is 156 and h(130) is 117, the ring is 117 across.
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };
    m_area->setContentsMargins(scale.w(16), scale.h(14), scale.w(16), scale.h(14));
    m_shade->layout()->setContentsMargins(scale.w(14), scale.h(14), scale.w(14), scale.h(14));
    // This cast holds because build gave m_shade a QVBoxLayout.
    static_cast<QVBoxLayout*>(m_shade->layout())->setSpacing(scale.h(14));
    m_shade->setRadius(square(12));
    const int ring = square(RingUnits);
    m_ring->setFixedSize(ring, ring);
    m_ring->setLineWidth(square(RingLineUnits));
    m_score->setFont(Fonts::sized(scale, ScorePoints, QFont::Bold));
    m_rate->setFont(Fonts::sized(scale, RatePoints));

    m_panel->setRadius(square(10));
    m_panel->layout()->setContentsMargins(scale.w(16), scale.h(12), scale.w(16), scale.h(10));
    static_cast<QVBoxLayout*>(m_panel->layout())->setSpacing(scale.h(10));
    const QFont text = Fonts::sized(scale, TextPoints);
    for (QLabel* label : {m_frequency, m_qualified, m_unqualified, m_detailsTitle})
        label->setFont(text);
    m_header->setFixedHeight(scale.h(HeaderUnits));
    m_header->setTextFont(text);
    m_header->setRadius(square(4));
    m_list->setSpacing(scale.h(6));
    // Every history row gets the same height, font and radius as the rest of the page.
    for (HistoryRow* row : m_rows) {
        row->setFixedHeight(scale.h(34));
        row->setTextFont(text);
        row->setRadius(square(6));
    }
}

/*
 * Shows a centred, wrapped line and a retry button in place of a screen's data, and can also run
 * that screen's fetch retries. The constructor builds the widgets and ties retranslate to language
 * changes and applyScale to scale changes. retranslate picks the line from m_reason and ends in
 * applyScale, so every text change resizes the button. setAttempt wraps the fetch in a
 * RetryBackoff. The screen then reports each outcome through fetchFailed or fetchSucceeded, which
 * clear m_pending and show or hide the view.
 */
#include "LoadFailedView.h"

#include "buttons/BrandButton.h"
#include "l10n/AppLocalizations.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/RetryBackoff.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr double LinePoints = 16;
constexpr double ButtonPoints = 15;
constexpr double ButtonWidthUnits = 140;
constexpr double ButtonHeightUnits = 36;
constexpr double GapUnits = 14;
} // namespace

LoadFailedView::LoadFailedView(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("loadFailed"));
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("loadFailedLine"));
    m_line->setTextFormat(Qt::PlainText);
    m_line->setAlignment(Qt::AlignCenter);
    m_line->setWordWrap(true);
    QPalette colours = m_line->palette();
    colours.setColor(QPalette::WindowText, Palette::TextSecondary);
    m_line->setPalette(colours);

    m_retry = new BrandButton(QString(), this);
    m_retry->setObjectName(QStringLiteral("loadFailedRetry"));
    m_retry->setDefault(true);
    // Every click is announced, whether or not setAttempt was called; with an attempt set, the
    // click also reaches the lambda connected there.
    connect(m_retry, &QPushButton::clicked, this, &LoadFailedView::retryRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_line);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    if (m_context.providers)
        connect(m_context.providers->language(), &LanguageProvider::changed, this, &LoadFailedView::retranslate);
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &LoadFailedView::applyScale);
    // Must run after the layout exists: retranslate calls applyScale, which casts layout() to a
    // QVBoxLayout.
    retranslate();
}

LoadFailedView::~LoadFailedView() = default;

void LoadFailedView::setAttempt(std::function<void()> attempt, TimerSource* source)
{
    m_retries = std::make_unique<RetryBackoff>(
        [this, attempt = std::move(attempt)] {
            // Set before the call, so a reply delivered synchronously inside attempt (a
            // fetchFailed or fetchSucceeded) clears it afterwards instead of being overwritten.
            m_pending = true;
            if (attempt)
                attempt();
        },
        source);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // The answer of an attempt still on its way decides; a second identical request would not be faster.
        if (!m_pending)
            m_retries->retryNow();
    });
}

void LoadFailedView::fetchFailed()
{
    m_pending = false;
    show();
    // Without setAttempt there is no backoff, and the view only shows.
    if (m_retries)
        m_retries->failed();
}

void LoadFailedView::fetchSucceeded()
{
    m_pending = false;
    hide();
    if (m_retries)
        m_retries->succeeded();
}

void LoadFailedView::setReason(Reason reason)
{
    // An unchanged reason keeps the texts and skips the relayout.
    if (reason == m_reason)
        return;
    m_reason = reason;
    retranslate();
}

void LoadFailedView::retranslate()
{
    const QString locale = m_context.providers ? m_context.providers->language()->locale() : QStringLiteral("uz");
    const AppLocalizations& texts = AppLocalizations::of(locale);
    m_line->setText(m_reason == Reason::NotStored ? texts.questionNotStored() : texts.serverUnreachable());
    m_retry->setText(texts.retry());
    // Chinese lays the view out left to right; every other language, including the fallback
    // locale, lays it out right to left.
    setLayoutDirection(texts.isChinese() ? Qt::LeftToRight : Qt::RightToLeft);
    applyScale(); // the button grows with its text
}

void LoadFailedView::applyScale()
{
    const Scale* scale = m_context.scale;
    const auto w = [scale](double units) { return scale ? scale->w(units) : int(units); };
    const auto h = [scale](double units) { return scale ? scale->h(units) : int(units); };
    const auto font = [scale](double points) { return scale ? Fonts::sized(*scale, points) : Fonts::fixed(points); };
    static_cast<QVBoxLayout*>(layout())->setSpacing(h(GapUnits));
    m_line->setFont(font(LinePoints));
    m_retry->setFont(font(ButtonPoints));
    // At least as wide as its text: the label is never cut, in either language.
    m_retry->setMinimumWidth(std::max(w(ButtonWidthUnits), m_retry->fontMetrics().horizontalAdvance(m_retry->text()) +
                                                               h(ButtonHeightUnits)));
    m_retry->setFixedHeight(h(ButtonHeightUnits));
    // The radius is half the height, so the ends are semicircles; as side padding it matches the
    // h(ButtonHeightUnits) added to the text width above, one radius per side. Unscaled: height
    // 36, radius 18, and a 150-pixel label gives a minimum width of max(140, 186) = 186.
    const int radius = h(ButtonHeightUnits) / 2;
    m_retry->setRadius(radius);
    m_retry->setSidePadding(radius);
}

/*
 * Builds the header's offline notice: a label that ignores the mouse, shows the offline text in
 * the current interface language, and is visible only while ConnectionState reports offline. The
 * constructor ties refresh to connection and language changes and ties applyScale to Scale
 * changes. It then runs both once, so the label is correct before any signal arrives.
 */
#include "OfflineNotice.h"

#include "Fonts.h"
#include "Palette.h"
#include "Scale.h"
#include "l10n/AppLocalizations.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/ConnectionState.h"

OfflineNotice::OfflineNotice(AppContext& context, QWidget* parent) : QLabel(parent), m_context(context)
{
    setObjectName(QStringLiteral("offlineNotice"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Mouse presses go to the header under it, which moves the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ConnectionState::instance(), &ConnectionState::changed, this, &OfflineNotice::refresh);
    if (m_context.providers)
        connect(m_context.providers->language(), &LanguageProvider::changed, this, &OfflineNotice::refresh);
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &OfflineNotice::applyScale);
    applyScale();
    refresh();
}

void OfflineNotice::refresh()
{
    // Without a provider registry, the text falls back to the "uz" locale.
    const QString locale = m_context.providers ? m_context.providers->language()->locale() : QStringLiteral("uz");
    setText(AppLocalizations::of(locale).offlineNotice());
    // Visibility is re-evaluated on each call, so a language change also re-applies it.
    setVisible(ConnectionState::instance()->offline());
}

void OfflineNotice::applyScale()
{
    const Scale* scale = m_context.scale;
    // Without a Scale, design units are used as pixels: the notice is 24 px high with 10 px side
    // padding.
    const int height = scale ? scale->h(HeightUnits) : int(HeightUnits);
    const int padding = scale ? scale->w(10) : 10;
    setFont(scale ? Fonts::sized(*scale, Points) : Fonts::fixed(Points));
    setFixedHeight(height);
    // The radius is half the height, so the ends are fully round; at 24 px high the radius is 12
    // px.
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; padding: 0 %4px; }")
                      .arg(Palette::Warning.name(), Palette::OnBrand.name(), QString::number(height / 2),
                           QString::number(padding)));
}

/*
 * Shows one fixed title label centred on the page, and resizes its font from the Scale each time
 * the scale changes.
 */
#include "SettingsPage.h"

#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsPage::SettingsPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto* layout = new QVBoxLayout(this);
    // The title text is fixed, not picked by locale, and nothing here connects to language
    // changes.
    m_title = new QLabel(QStringLiteral("تەڭشەك"), this);
    m_title->setObjectName(QStringLiteral("settingsTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QPalette text = m_title->palette();
    text.setColor(QPalette::WindowText, Palette::Text);
    m_title->setPalette(text);
    layout->addWidget(m_title);
    connect(m_context.scale, &Scale::changed, this, &SettingsPage::applyScale);
    applyScale();
}

void SettingsPage::applyScale()
{
    m_title->setFont(Fonts::sized(*m_context.scale, TitlePoints));
}

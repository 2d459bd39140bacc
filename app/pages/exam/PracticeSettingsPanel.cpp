/*
 * Builds the practice settings card, two switches and a text-size slider in a grid, and ties each
 * control both ways to the SettingsProvider. A learner's change is written to the provider; a
 * change of settings or language calls refresh, which rewrites the labels in the current language
 * and puts the stored values back on the controls. A change of scale calls applyScale, which
 * resizes fonts, switches and margins and places the card again, as a resize of the panel does.
 * The panel paints the shadow and card itself, and a press and release both beside the card emit
 * outsideClicked.
 */
#include "PracticeSettingsPanel.h"

#include "l10n/AppLocalizations.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"
#include "widgets/SwitchButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double Radius = 10;
}

PracticeSettingsPanel::PracticeSettingsPanel(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("practiceSettings"));
    // No system background is filled, so outside the card only what paintEvent draws appears over
    // the screen below.
    setAttribute(Qt::WA_NoSystemBackground);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("practiceSettingsCard"));
    auto* grid = new QGridLayout(m_card);

    // Each label gets plain text and the Text colour; its object name names it for lookups.
    const auto text = [this](const char* name) {
        auto* label = new QLabel(m_card);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Palette::Text);
        label->setPalette(colours);
        return label;
    };
    m_nextText = text("examNixtText");
    m_audioText = text("examAudioText");
    m_sizeText = text("fontSizeText");
    m_next = new SwitchButton(m_card);
    m_next->setObjectName(QStringLiteral("examNixtSwitch"));
    m_audio = new SwitchButton(m_card);
    m_audio->setObjectName(QStringLiteral("examAudioSwitch"));
    m_slider = new QSlider(Qt::Horizontal, m_card);
    m_slider->setObjectName(QStringLiteral("fontSizeSlider"));
    // Slider positions are tenths of a point: the range is 120 to 300, a single step is 5 (half a
    // point) and a page step is 20 (two points).
    m_slider->setRange(int(MinimumFontSize * SliderSteps), int(MaximumFontSize * SliderSteps));
    m_slider->setSingleStep(SliderSteps / 2);
    m_slider->setPageStep(SliderSteps * 2);
    m_slider->setCursor(Qt::PointingHandCursor);

    grid->addWidget(m_nextText, 0, 0);
    grid->addWidget(m_next, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_audioText, 1, 0);
    grid->addWidget(m_audio, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_sizeText, 2, 0, 1, 2);
    grid->addWidget(m_slider, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    SettingsProvider* settings = m_context.providers->settings();
    // toggled also fires when refresh calls setChecked; the inequality test keeps that from
    // writing the same value back and raising another changed signal.
    connect(m_next, &QAbstractButton::toggled, settings, [settings](bool on) {
        if (settings->examNixt() != on)
            settings->setExamNixt(on);
    });
    connect(m_audio, &QAbstractButton::toggled, settings, [settings](bool on) {
        if (settings->examAudio() != on)
            settings->setExamAudio(on);
    });
    connect(m_slider, &QSlider::valueChanged, settings, [this, settings](int position) {
        // Only the learner's own moves are handed on; showing the stored size moves the slider too.
        if (m_slider->signalsBlocked())
            return;
        // For example, position 165 is stored as a text size of 16.5.
        settings->setFontSize(double(position) / SliderSteps);
    });

    connect(settings, &SettingsProvider::changed, this, &PracticeSettingsPanel::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &PracticeSettingsPanel::refresh);
    connect(m_context.scale, &Scale::changed, this, &PracticeSettingsPanel::applyScale);
    // Fonts and the card's place are set before the first refresh fills in the texts and values.
    applyScale();
    refresh();
}

QRect PracticeSettingsPanel::cardGeometry(const QSize& windowSize) const
{
    const Scale& scale = *m_context.scale;
    const int w = scale.w(WidthUnits);
    const int h = scale.h(HeightUnits);
    // From the left edge in both languages.
    return {scale.w(LeftUnits), windowSize.height() - scale.h(BottomUnits) - h, w, h};
}

void PracticeSettingsPanel::refresh()
{
    const SettingsProvider* settings = m_context.providers->settings();
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    m_nextText->setText(
        texts.pick(QStringLiteral("كىيىنكى سۇئالغا ئاپتۇماتىك ئاتلاش"), QStringLiteral("自动跳下一题")));
    m_audioText->setText(texts.pick(QStringLiteral("سۇئالنى ئاپتۇماتىك ئوقۇپ بىرىش"), QStringLiteral("自动读题")));
    m_sizeText->setText(texts.pick(QStringLiteral("خەت چوڭ كىچىكلىكى"), QStringLiteral("字体大小")));
    m_next->setChecked(settings->examNixt());
    m_audio->setChecked(settings->examAudio());
    // Rounding turns a stored 16.5 into 165 and keeps a value like 16.4999 from landing on 164.
    const int position = int(std::lround(settings->fontSize() * SliderSteps));
    // While the learner drags, the stored value is not pushed back, so the handle is not pulled
    // from under the pointer; the blocker keeps this setValue from emitting valueChanged.
    if (m_slider->value() != position && !m_slider->isSliderDown()) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(position); // QSlider keeps it within 12..30
    }
}

void PracticeSettingsPanel::applyScale()
{
    const Scale& scale = *m_context.scale;
    const QFont font = Fonts::sized(scale, TextPoints);
    for (QLabel* label : {m_nextText, m_audioText, m_sizeText})
        label->setFont(font);
    // Taking the smaller of both scaled heights keeps the switches from stretching under uneven
    // scaling; each is twice as wide as tall.
    const int switchHeight = std::min(scale.h(22), scale.w(22));
    for (SwitchButton* button : {m_next, m_audio})
        button->setFixedSize(switchHeight * 2, switchHeight);
    m_card->layout()->setContentsMargins(scale.w(18), scale.h(12), scale.w(18), scale.h(12));
    static_cast<QGridLayout*>(m_card->layout())->setVerticalSpacing(scale.h(6));
    // The card's size comes from the scale, so it is placed again here.
    m_card->setGeometry(cardGeometry(size()));
}

void PracticeSettingsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The card's vertical place is measured from the panel's height, so every resize moves it.
    m_card->setGeometry(cardGeometry(size()));
}

void PracticeSettingsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = m_card->geometry();
    painter.setPen(Qt::NoPen);
    // A soft shadow, then the light-grey card.
    for (int step = 6; step >= 1; --step) {
        painter.setBrush(QColor(0, 0, 0, 5 + (6 - step) * 2));
        painter.drawRoundedRect(card.adjusted(-step, -step + 2, step, step + 2), Radius + step, Radius + step);
    }
    painter.setBrush(Palette::Panel);
    painter.setPen(QPen(Palette::Divider, 1));
    // The half-pixel inset keeps the 1 px border on whole pixels.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
}

void PracticeSettingsPanel::mousePressEvent(QMouseEvent* event)
{
    // Where the press landed is remembered, and accepting it keeps it from reaching the widgets
    // beneath.
    m_pressedOutside = !m_card->geometry().contains(event->position().toPoint());
    event->accept();
}

void PracticeSettingsPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Both the press and the release must fall outside the card, so a drag that starts or ends on
    // the card does not count as a click outside.
    if (m_pressedOutside && !m_card->geometry().contains(event->position().toPoint()))
        Q_EMIT outsideClicked();
    m_pressedOutside = false;
}

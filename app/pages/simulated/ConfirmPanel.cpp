/*
 * Builds the confirmation card: a title label over the bar, the wrapped instructions taking the
 * spare height, and a row of buttons centred between two stretches. Each button's colours are
 * stored at the same index as the button. setMetrics restyles every button with a new radius and
 * has to give back the same fill, text colour and border. paintEvent fills the rounded card, then
 * fills the bar strip clipped to the card's outline, so the bar takes the card's top corners while
 * its lower edge stays straight.
 */
#include "ConfirmPanel.h"

#include "ExamLook.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmPanel::ConfirmPanel(const QString& title, const QString& text, const QList<Button>& buttons, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confirmPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = ExamLook::label(this, QStringLiteral("confirmTitle"), Palette::OnBrand);
    m_title->setText(title);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_text = ExamLook::label(this, QStringLiteral("confirmText"), Palette::Text);
    m_text->setText(text);
    m_text->setWordWrap(true);
    column->addWidget(m_text, 1);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    for (const Button& spec : buttons) {
        // A button filled with Surface gets a border in the hint colour; a button with any other
        // fill gets none. setMetrics repeats the same rule when it restyles.
        QPushButton* button = ExamLook::button(this, spec.objectName, spec.background, spec.foreground,
                                               spec.background == Palette::Surface ? Palette::TextHint : QColor());
        button->setText(spec.text);
        row->addWidget(button);
        m_buttons.append(button);
        m_backgrounds.append(spec.background);
        m_foregrounds.append(spec.foreground);
    }
    row->addStretch(1);
    column->addLayout(row);
}

void ConfirmPanel::setMetrics(const QFont& titleFont, const QFont& textFont, const QFont& buttonFont, int barHeight,
                              qreal radius, int buttonWidth, int buttonHeight)
{
    m_barHeight = barHeight;
    m_radius = radius;
    m_title->setFont(titleFont);
    m_title->setFixedHeight(barHeight);
    m_text->setFont(textFont);
    // The text takes the radius as its side margin and half of it on top, and the column takes it
    // as the bottom margin, so no content reaches into the rounded corners.
    m_text->setContentsMargins(int(radius), int(radius) / 2, int(radius), 0);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setContentsMargins(0, 0, 0, int(radius));
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton* button = m_buttons.at(i);
        button->setFont(buttonFont);
        button->setFixedSize(buttonWidth, buttonHeight);
        ExamLook::restyle(button, m_backgrounds.at(i), m_foregrounds.at(i),
                          m_backgrounds.at(i) == Palette::Surface ? Palette::TextHint : QColor(), buttonHeight / 4);
    }
    update();
}

void ConfirmPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(card, Palette::Panel);
    painter.setClipPath(card);
    // The bar is drawn after the card and inside its clip path; drawn before, the card fill would
    // cover it.
    painter.fillRect(QRect(0, 0, width(), m_barHeight), Palette::Brand);
}

/*
 * Draws a rounded strip filled with one colour and holds four centred labels in equal columns.
 * Setters change the labels' texts, their font or the corner radius; paintEvent only fills the
 * background.
 */
#include "HistoryRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

HistoryRow::HistoryRow(const QColor& background, const QColor& text, QWidget* parent)
    : QWidget(parent), m_background(background)
{
    auto* row = new QHBoxLayout(this);
    // Ignored horizontal size policy with stretch 1 on each label keeps the four columns equal,
    // whatever the text length.
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    for (int i = 0; i < ColumnCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("column%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, text);
        label->setPalette(colours);
        row->addWidget(label, 1);
        m_labels[size_t(i)] = label;
    }
}

void HistoryRow::setTexts(const std::array<QString, ColumnCount>& texts)
{
    for (int i = 0; i < ColumnCount; ++i)
        m_labels[size_t(i)]->setText(texts[size_t(i)]);
}

QString HistoryRow::text(int column) const
{
    // at() throws std::out_of_range for a column outside 0–3.
    return m_labels.at(size_t(column))->text();
}

void HistoryRow::setTextFont(const QFont& font)
{
    for (QLabel* label : m_labels)
        label->setFont(font);
}

void HistoryRow::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void HistoryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    // Fill only, with no border, so the corner radius shapes the whole strip.
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

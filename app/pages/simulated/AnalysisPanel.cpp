/*
 * Builds the analysis card as a vertical column: the answer line, an explanation that can be
 * selected with the mouse, and a centred button, over a rounded background painted in paintEvent.
 * Both texts wrap, so heightForWidth asks the layout for its total height at a given width, which
 * lets a holder size the card to its text. setMetrics sets the fonts and lengths; until it is
 * called, the layout keeps its default margins and spacing.
 */
#include "AnalysisPanel.h"

#include "ExamLook.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

AnalysisPanel::AnalysisPanel(const QString& answerLine, const QString& analysis, const QString& buttonText,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("analysisPanel"));
    auto* column = new QVBoxLayout(this);
    m_line = ExamLook::label(this, QStringLiteral("analysisAnswerLine"), Palette::Wrong);
    m_line->setText(answerLine);
    m_line->setWordWrap(true);
    column->addWidget(m_line);
    m_analysis = ExamLook::label(this, QStringLiteral("analysisText"), Palette::Text);
    m_analysis->setText(analysis);
    m_analysis->setWordWrap(true);
    m_analysis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_analysis);
    m_gotIt = ExamLook::button(this, QStringLiteral("gotItButton"), Palette::Brand, Palette::OnBrand);
    m_gotIt->setText(buttonText);
    column->addWidget(m_gotIt, 0, Qt::AlignHCenter);
}

void AnalysisPanel::setMetrics(const QFont& lineFont, const QFont& textFont, int margin, int buttonHeight)
{
    m_line->setFont(lineFont);
    m_analysis->setFont(textFont);
    m_gotIt->setFont(textFont);
    const QFontMetrics metrics(textFont);
    // The button is as wide as its text plus two margins on each side; for example, a text 60
    // pixels wide with a margin of 10 gives 100 pixels. A radius of half the height makes both
    // ends fully round.
    m_gotIt->setFixedSize(metrics.horizontalAdvance(m_gotIt->text()) + 4 * margin, buttonHeight);
    ExamLook::restyle(m_gotIt, Palette::Brand, Palette::OnBrand, QColor(), buttonHeight / 2);
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(margin);
}

int AnalysisPanel::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void AnalysisPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Panel);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

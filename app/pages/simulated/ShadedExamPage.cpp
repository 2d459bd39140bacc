/*
 * Gives subclasses a shared frame. buildShade lays out the headed row with a surface-coloured area
 * that holds a gradient RoundedPanel, and it returns that panel's column. addButton appends
 * buttons to that column and remembers them. scaleShade sizes all of it from the context's Scale.
 * buildShade must run before the other two, because they use m_shade and m_area.
 */
#include "ShadedExamPage.h"

#include "ExamLook.h"
#include "panels/RighetQrCode.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ShadedExamPage::ShadedExamPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setFocusPolicy(Qt::StrongFocus);
}

QVBoxLayout* ShadedExamPage::buildShade(const QString& shadeName)
{
    QHBoxLayout* row = RighetQrCode::headedRow(m_context, this);

    auto* area = new QWidget(this);
    ExamLook::fill(area, Palette::Surface);
    m_area = new QVBoxLayout(area);
    // Stretch 1 lets the area take whatever width the row has left.
    row->addWidget(area, 1);
    m_shade = new RoundedPanel(Palette::Brand, area);
    m_shade->setObjectName(shadeName);
    m_shade->setGradient(Palette::Brand, Palette::Surface);
    auto* shade = new QVBoxLayout(m_shade);
    m_area->addWidget(m_shade, 1);
    return shade;
}

QPushButton* ShadedExamPage::addButton(const QString& objectName)
{
    QPushButton* button = ExamLook::button(m_shade, objectName, Palette::Brand, Palette::OnBrand);
    // m_shade->layout() is the column that buildShade returned, so each button lands after
    // everything added there before it.
    m_shade->layout()->addWidget(button);
    m_buttons.append(button);
    return button;
}

void ShadedExamPage::scaleShade(double marginTopUnits, double marginBottomUnits, double spacingUnits)
{
    const Scale& scale = *m_context.scale;
    m_area->setContentsMargins(scale.w(16), scale.h(14), scale.w(16), scale.h(14));
    m_shade->setRadius(std::min(scale.w(12), scale.h(12)));
    m_shade->layout()->setContentsMargins(scale.w(40), scale.h(marginTopUnits), scale.w(40),
                                          scale.h(marginBottomUnits));
    m_shade->layout()->setSpacing(scale.h(spacingUnits));
    for (QPushButton* button : m_buttons) {
        button->setFont(Fonts::sized(scale, ButtonPoints));
        button->setFixedHeight(scale.h(ButtonHeightUnits));
        // Only buttons made through addButton are restyled here. The radius is half the height, so
        // 44 units give a radius of scale.h(44)/2 and the ends are fully round.
        ExamLook::restyle(button, Palette::Brand, Palette::OnBrand, QColor(), scale.h(ButtonHeightUnits) / 2);
    }
}

void ShadedExamPage::keyPressEvent(QKeyEvent* event)
{
    // Escape goes back home like the header's back button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace) {
        m_context.router->go(QStringLiteral("home"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShadedExamPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Taking focus on every show lets keyPressEvent receive these keys without a click first.
    setFocus(Qt::OtherFocusReason);
}

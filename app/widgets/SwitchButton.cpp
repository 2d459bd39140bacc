#include "SwitchButton.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPropertyAnimation>

SwitchButton::SwitchButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_animation = new QPropertyAnimation(this, "knobPosition", this);
    m_animation->setDuration(AnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // A click changes the state without checkStateSet() (QAbstractButton skips it while it handles the click):
    // every change, whoever makes it, is followed here.
    connect(this, &QAbstractButton::toggled, this, &SwitchButton::animateTo);
}

QSize SwitchButton::sizeHint() const
{
    const int h = fontMetrics().height() + 4;
    return {h * 2 - 2, h};
}

void SwitchButton::setKnobPosition(qreal position)
{
    m_position = position;
    update();
}

void SwitchButton::checkStateSet()
{
    // setChecked() without a change of state emits no toggled(): the knob still goes where the state says.
    animateTo(isChecked());
}

bool SwitchButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void SwitchButton::animateTo(bool on)
{
    const qreal target = on ? 1.0 : 0.0;
    // Slide when visible, jump when hidden; a slide already on its way there goes on.
    if (m_animation->state() == QAbstractAnimation::Running && m_animation->endValue().toReal() == target)
        return;
    m_animation->stop();
    if (!isVisible()) {
        setKnobPosition(target);
        return;
    }
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(target);
    m_animation->start();
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = qMin<qreal>(height(), width() / 1.7);
    const qreal w = qMin<qreal>(width(), h * 1.9);
    const QRectF track((width() - w) / 2, (height() - h) / 2, w, h);

    QColor off = Palette::Divider.darker(108);
    QColor on = Palette::Brand;
    QColor fill;
    fill.setRgbF(off.redF() + (on.redF() - off.redF()) * m_position,
                 off.greenF() + (on.greenF() - off.greenF()) * m_position,
                 off.blueF() + (on.blueF() - off.blueF()) * m_position);
    if (!isEnabled())
        fill.setAlphaF(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, h / 2, h / 2);

    const qreal margin = h * 0.1;
    const qreal knob = h - 2 * margin;
    const qreal travel = w - 2 * margin - knob;
    // The knob rests at the start side when off and at the end side when on.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal offset = rtl ? travel * (1 - m_position) : travel * m_position;
    const QRectF knobRect(track.left() + margin + offset, track.top() + margin, knob, knob);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(knobRect.translated(0, h * 0.03));
    painter.setBrush(Palette::Surface);
    painter.drawEllipse(knobRect);
    if (hasFocus()) {
        QPen focus(Palette::Brand);
        focus.setWidthF(1.5);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), h / 2 + 1.5, h / 2 + 1.5);
    }
}

#pragma once

#include <QAbstractButton>

class QPropertyAnimation;

// An on/off switch: a rounded track with a round knob that slides to the end side when on (mirrored in right to
// left layouts). Checkable; `toggled` reports every change made by a click, the keyboard or setChecked.
class SwitchButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SwitchButton)
    Q_PROPERTY(qreal knobPosition READ knobPosition WRITE setKnobPosition)
public:
    static constexpr int AnimationMs = 120;

    explicit SwitchButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // 0 off .. 1 on; animated between the two.
    qreal knobPosition() const { return m_position; }
    void setKnobPosition(qreal position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    bool hitButton(const QPoint& pos) const override;

private:
    void animateTo(bool on);

    qreal m_position = 0;
    QPropertyAnimation* m_animation = nullptr;
};

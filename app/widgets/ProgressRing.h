#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A ring: determinate, an arc filled from the top to `value` out of `maximum` (clockwise, counter-clockwise in
// right to left layouts) over a track; or indeterminate, a short arc turning round while something loads.
// Labels shown inside the ring are the caller's children laid over it.
class ProgressRing : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressRing)
public:
    static constexpr int TurnMs = 1100;

    explicit ProgressRing(QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return m_value; }
    void setMaximum(double maximum);
    double maximum() const { return m_maximum; }
    void setLineWidth(qreal width);
    qreal lineWidth() const { return m_lineWidth; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setTrackColor(const QColor& color);
    // Turning round without a value (runs only while shown).
    void setIndeterminate(bool indeterminate);
    bool isIndeterminate() const { return m_indeterminate; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_value = 0;
    double m_maximum = 100;
    qreal m_lineWidth = 4;
    QColor m_color;
    QColor m_trackColor;
    bool m_indeterminate = false;
    qreal m_turn = 0; // 0..1 of a full turn
    QVariantAnimation* m_spin = nullptr;
};

#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A bordered box whose top edge carries a title, the way a form's group box does ("剩余时间" over the remaining
// time, "考生信息" over the candidate). The title stands at the start of the edge, on the box's background.
class TitledBox : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitledBox)
public:
    explicit TitledBox(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setTitleFont(const QFont& font);
    void setTitleColor(const QColor& colour)
    {
        m_titleColor = colour;
        update();
    }
    void setBorderColor(const QColor& colour)
    {
        m_borderColor = colour;
        update();
    }
    void setRadius(qreal radius)
    {
        m_radius = radius;
        update();
    }
    // The space the title takes above the border line, for the caller's contents margins.
    int titleHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor;
    QColor m_borderColor;
    qreal m_radius = 4;
};

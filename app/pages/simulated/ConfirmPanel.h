#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// The card of an exam's submit confirmation: a blue title bar with rounded top corners, the instructions, and a
// row of buttons in the middle. The caller connects the buttons; the card only draws itself.
class ConfirmPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmPanel)
public:
    struct Button
    {
        QString objectName;
        QString text;
        QColor background;
        QColor foreground;
    };

    ConfirmPanel(const QString& title, const QString& text, const QList<Button>& buttons, QWidget* parent = nullptr);

    // Fonts and lengths in pixels: title bar height, corner radius, button width and height.
    void setMetrics(const QFont& titleFont, const QFont& textFont, const QFont& buttonFont, int barHeight, qreal radius,
                    int buttonWidth, int buttonHeight);

    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }
    QPushButton* button(int index) const { return m_buttons.value(index); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_buttons;
    QList<QColor> m_backgrounds;
    QList<QColor> m_foregrounds;
    int m_barHeight = 30;
    qreal m_radius = 8;
};

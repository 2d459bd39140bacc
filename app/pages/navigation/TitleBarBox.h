#pragma once

#include <QWidget>

// A white rounded box on the blue title bar: a text and a small drop-down mark at its trailing end. Reports a
// press of the primary mouse button (the language box opens its menu on the press) and a click.
class TitleBarBox : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleBarBox)
public:
    explicit TitleBarBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }

Q_SIGNALS:
    // The primary button of a mouse (not a pen or a touch, not another button) went down on the box.
    void primaryPressed();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_text;
    bool m_hovered = false;
    bool m_pressed = false;
};

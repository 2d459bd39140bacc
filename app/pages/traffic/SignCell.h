#pragma once

#include <QWidget>

class NetworkImage;

// One sign in the grid of the road-sign page: the picture centred in a square box, thin grey lines on the cell's
// left and bottom edges; it reacts to the mouse, and a click asks for the sign's card.
class SignCell : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignCell)
public:
    explicit SignCell(QWidget* parent = nullptr);

    void setImage(const QString& url);
    void setBoxSide(int side);
    NetworkImage* picture() const { return m_picture; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NetworkImage* m_picture = nullptr;
    int m_boxSide = 0;
    bool m_pressed = false;
};

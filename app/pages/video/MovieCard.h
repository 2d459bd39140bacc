#pragma once

#include <QAbstractButton>

class NetworkImage;
class QLabel;

// One video of the list: thumbnail on the leading side, title beside it. Light blue with a blue title under the
// mouse, white with a dark title otherwise.
class MovieCard : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MovieCard)
public:
    explicit MovieCard(QWidget* parent = nullptr);

    void setPicture(const QString& url);
    void setTitle(const QString& title);
    void setMeasures(const QSize& picture, int radius, const QFont& titleFont, int padding);

    bool isHovered() const { return m_hovered; }
    QColor backgroundColour() const;
    QColor titleColour() const;
    NetworkImage* picture() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);

    NetworkImage* m_picture = nullptr;
    QLabel* m_title = nullptr;
    bool m_hovered = false;
};

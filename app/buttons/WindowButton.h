#pragma once

#include <QAbstractButton>
#include <QString>

// One of the self-drawn caption buttons: its picture, and while the pointer is over it the hover picture on a
// white square with rounded corners.
class WindowButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowButton)
public:
    static constexpr qreal HoverRadius = 4;

    explicit WindowButton(QWidget* parent = nullptr);

    void setPictures(const QString& normalFile, const QString& hoverFile);
    // The picture file drawn now: the hover one while the pointer is over the button.
    QString currentPicture() const;
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_normal;
    QString m_hover;
    bool m_hovered = false;
};

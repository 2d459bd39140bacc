#pragma once

#include "model/LicenceTypeRecord.h"

#include <QWidget>

class NetworkImage;

// A square card of the licence-type dialog: the licence type's picture and title. Grey while it is the pending
// choice, white under the pointer, light grey otherwise. A click reports its record.
class CarTypeCell : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarTypeCell)
public:
    enum class Look { Idle, Hovered, Pending };

    CarTypeCell(const LicenceTypeRecord& record, QWidget* parent = nullptr);

    const LicenceTypeRecord& record() const { return m_record; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Whether the card shows its title shortened (an ellipsis or a word too long for the card); the whole title is
    // then the card's tooltip.
    bool isTitleShortened() const;
    void setPending(bool pending);
    bool isPending() const { return m_pending; }
    Look look() const;
    QColor cardColor() const;
    NetworkImage* picture() const { return m_picture; }

    // Picture size and the space below it, in pixels.
    void setMetrics(const QSize& picture, int gap);

Q_SIGNALS:
    void clicked(const LicenceTypeRecord& record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePicture();
    QRectF titleRect() const;
    QStringList titleLines(qreal width) const;
    void updateToolTip();

    LicenceTypeRecord m_record;
    QString m_title;
    NetworkImage* m_picture = nullptr;
    QSize m_pictureSize{90, 70};
    int m_gap = 3;
    bool m_pending = false;
    bool m_hovered = false;
    bool m_pressed = false;
};

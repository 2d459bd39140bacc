#pragma once

#include <QAbstractButton>

class AssetPicture;
class QLabel;

// A button of the practice dashboard: a square picture with rounded corners above its label; the whole button is
// clickable.
class DashboardButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardButton)
public:
    explicit DashboardButton(const QString& pictureFile, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    void setLabel(const QString& text);
    // Picture side, gap below it, and the label font.
    void setMetrics(int pictureSide, int gap, const QFont& labelFont);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AssetPicture* m_picture = nullptr;
    QLabel* m_label = nullptr;
};

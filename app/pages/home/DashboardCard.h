#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QLabel;
class QVBoxLayout;

// A clickable card of the practice dashboard: a picture filling it with rounded corners, and lines of white
// text centred on it, top to bottom.
class DashboardCard : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardCard)
public:
    DashboardCard(const QString& pictureFile, int lineCount, QWidget* parent = nullptr);

    QLabel* line(int index) const { return m_lines.at(index); }
    void setSpacing(int spacing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_file;
    QPixmap m_picture;
    QList<QLabel*> m_lines;
    QVBoxLayout* m_layout = nullptr;
};

#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class QLabel;

// Four texts in four equal columns on a rounded strip: one submitted exam on the results page, or the heading
// strip above the list.
class HistoryRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryRow)
public:
    static constexpr int ColumnCount = 4;

    HistoryRow(const QColor& background, const QColor& text, QWidget* parent = nullptr);

    void setTexts(const std::array<QString, ColumnCount>& texts);
    QString text(int column) const;
    QLabel* label(int column) const { return m_labels.at(column); }
    void setTextFont(const QFont& font);
    void setRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    qreal m_radius = 6;
    std::array<QLabel*, ColumnCount> m_labels{};
};

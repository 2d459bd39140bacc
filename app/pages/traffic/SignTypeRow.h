#pragma once

#include <QAbstractButton>

class LineGlyph;
class QLabel;

// One group of road signs in the list of the road-sign page: its title (cut with an ellipsis when too long) and,
// at the end, the number of its signs and a chevron. One row at a time is shown selected.
class SignTypeRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignTypeRow)
public:
    explicit SignTypeRow(QWidget* parent = nullptr);

    void setGroup(const QString& title, qint64 count);
    void setMetrics(int height, const QFont& titleFont, const QFont& countFont, int padding);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QString fullTitle() const { return m_fullTitle; }
    QLabel* title() const { return m_title; }
    QLabel* count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_fullTitle;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    LineGlyph* m_chevron = nullptr;
    bool m_selected = false;
};

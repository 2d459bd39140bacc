#pragma once

#include <QAbstractButton>
#include <QColor>

class NetworkImage;
class QLabel;

// One article of a list: thumbnail on the leading side, the title (and, in the manual, a subtitle under it), and
// for the skills list a chevron on the trailing side pointing in the reading direction.
class ArticleRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticleRow)
public:
    enum class Kind { Skill, Manual };

    ArticleRow(Kind kind, QWidget* parent = nullptr);

    void setPicture(const QString& url);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setMeasures(int pictureSide, const QFont& titleFont, const QFont& subtitleFont, int chevronPixels,
                     const QMargins& inner, int radius);

    Kind kind() const { return m_kind; }
    bool isHovered() const { return m_hovered; }
    QColor backgroundColour() const;
    // Whether the chevron points left (Uyghur) or right (Chinese).
    bool chevronPointsLeft() const { return layoutDirection() == Qt::RightToLeft; }
    NetworkImage* picture() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Kind m_kind;
    NetworkImage* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    int m_chevron = 16;
    int m_radius = 0;
    bool m_hovered = false;
};

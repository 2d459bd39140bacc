#pragma once

#include <QAbstractButton>

// An entry of the shell's side menu: its 24-unit icon and its text, on a soft blue pill while it is the
// selected entry. Laid out from the leading edge, so it mirrors in Uyghur.
class SideMenuEntry : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideMenuEntry)
public:
    SideMenuEntry(const QString& iconFile, QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Icon side in pixels and the inner margins, from the window scale.
    void setMetrics(int iconSide, int horizontalMargin, int gap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_iconFile;
    bool m_highlighted = false;
    bool m_hovered = false;
    int m_iconSide = 24;
    int m_margin = 12;
    int m_gap = 12;
};

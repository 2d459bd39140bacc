#pragma once

#include <QAbstractButton>

class OptionBadge;
class QLabel;

// One option of the question on screen: its letter on a round badge and its text beside it, taking the rest of
// the width (wrapping). The whole row is clickable.
class OptionRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionRow)
public:
    explicit OptionRow(QWidget* parent = nullptr);

    // The option's "key" (letter) and "name" (text).
    void setOption(const QString& key, const QString& name);
    QString key() const { return m_key; }
    QString name() const;
    void setColors(const QColor& fill, const QColor& border, const QColor& letter, const QColor& text);
    // The badge's diameter, the gap after it and the font of both texts.
    void setMetrics(int badge, int gap, const QFont& font);

    OptionBadge* badge() const { return m_badge; }
    QLabel* label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    OptionBadge* m_badge = nullptr;
    QLabel* m_label = nullptr;
};

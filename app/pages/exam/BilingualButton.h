#pragma once

#include <QAbstractButton>

class QLabel;

// A text button of the practice bottom bar that reads in both languages at once: the Uyghur text in the Uyghur
// font above the Chinese text in the Chinese font, whatever the interface language.
class BilingualButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BilingualButton)
public:
    BilingualButton(const QString& uyghur, const QString& chinese, QWidget* parent = nullptr);

    QLabel* uyghurLabel() const { return m_uyghur; }
    QLabel* chineseLabel() const { return m_chinese; }
    void setPixelSize(int pixels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_uyghur = nullptr;
    QLabel* m_chinese = nullptr;
};

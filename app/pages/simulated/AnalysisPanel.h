/*
 * Declares the explanation card, which reports a height for each width so that a holder can give
 * it the height its wrapped text needs at the card's width.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The explanation dialog's card of the mock exam: the answer line in red, the explanation, and "知道了".
class AnalysisPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnalysisPanel)
public:
    static constexpr double WidthUnits = 600;

    AnalysisPanel(const QString& answerLine, const QString& analysis, const QString& buttonText,
                  QWidget* parent = nullptr);

    void setMetrics(const QFont& lineFont, const QFont& textFont, int margin, int buttonHeight);

    QLabel* answerLine() const { return m_line; }
    QLabel* analysis() const { return m_analysis; }
    QPushButton* gotItButton() const { return m_gotIt; }

    // Returning true makes layouts call heightForWidth, so the wrapped answer line and explanation
    // are not cut off at a narrow width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_line = nullptr;
    QLabel* m_analysis = nullptr;
    QPushButton* m_gotIt = nullptr;
};

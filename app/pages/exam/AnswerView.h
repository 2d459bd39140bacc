#pragma once

#include "buttons/BrandButton.h"
#include "model/Json.h"

#include <QWidget>

struct AppContext;
class QLabel;

// The content of the answer view: the right answer (and, once answered, the learner's answer, both in the colour
// of the verdict), the explanation and a button that closes the view. Shows the question as it was when opened.
class AnswerView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnswerView)
public:
    static constexpr double WidthUnits = 600;

    AnswerView(AppContext& context, const Json& question, bool right, QWidget* parent = nullptr);

    QLabel* rightAnswer() const { return m_rightAnswer; }
    QLabel* chosenAnswer() const { return m_chosenAnswer; }
    QLabel* analysis() const { return m_analysis; }
    BrandButton* gotItButton() const { return m_gotIt; }

    // The keys of the options at the indexes of `indexes` ("answer" or "selectList"), in that order.
    static QString keysOf(const Json& question, const char* indexes);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_rightAnswer = nullptr;
    QLabel* m_chosenAnswer = nullptr;
    QLabel* m_analysis = nullptr;
    BrandButton* m_gotIt = nullptr;
};

#pragma once

#include <QList>
#include <QWidget>

struct AppContext;
class BilingualButton;
class GlyphButton;
class OptionBadge;
class QHBoxLayout;
class QLabel;

// The bottom bar of the practice screen (kind 1) and the head of its answer sheet (kind 2): the counter with the
// answer-sheet icon, next / previous / show answer, the right and wrong counters, settings and save. Kind 2 adds
// the answer keys of the question on screen above it. Follows the engine and the language.
class ExamBottomBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamBottomBar)
public:
    static constexpr double CounterPoints = 17;
    static constexpr double PromptPoints = 17;
    static constexpr double ButtonPixels = 14;
    static constexpr double CountPoints = 14;
    static constexpr double ToolPoints = 15;
    static constexpr double AnswerKeyUnits = 22;

    ExamBottomBar(AppContext& context, int kind, QWidget* parent = nullptr);

    int kind() const { return m_kind; }
    GlyphButton* counter() const { return m_counter; }
    BilingualButton* nextButton() const { return m_next; }
    BilingualButton* previousButton() const { return m_previous; }
    BilingualButton* showAnswerButton() const { return m_showAnswer; }
    GlyphButton* rightCounter() const { return m_right; }
    GlyphButton* wrongCounter() const { return m_wrong; }
    GlyphButton* settingsButton() const { return m_settings; }
    GlyphButton* saveButton() const { return m_save; }
    QLabel* prompt() const { return m_prompt; }
    // The answer keys shown (kind 2), in order.
    const QList<OptionBadge*>& answerKeys() const { return m_keys; }

    void refresh();

Q_SIGNALS:
    // Show answer, or a wrong answer given on an answer key.
    void answerRequested();
    void settingsRequested();
    // The counter (kind 1): the answer states are read afresh first.
    void answerSheetRequested();

private:
    void buildAnswerRow();
    void refreshAnswerRow();
    void applyScale();

    AppContext& m_context;
    const int m_kind;
    QWidget* m_answerRow = nullptr;
    QLabel* m_prompt = nullptr;
    QHBoxLayout* m_keyLayout = nullptr;
    QList<OptionBadge*> m_keys;
    QWidget* m_divider = nullptr;
    GlyphButton* m_counter = nullptr;
    QWidget* m_group = nullptr;
    BilingualButton* m_next = nullptr;
    BilingualButton* m_previous = nullptr;
    BilingualButton* m_showAnswer = nullptr;
    GlyphButton* m_right = nullptr;
    GlyphButton* m_wrong = nullptr;
    GlyphButton* m_settings = nullptr;
    GlyphButton* m_save = nullptr;
};

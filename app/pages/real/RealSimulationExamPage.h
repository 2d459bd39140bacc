#pragma once

#include "model/Json.h"
#include "pages/simulated/TimedExamScreen.h"

#include <QList>

struct AppContext;
class HallAnswerGrid;
class QLabel;
class QPushButton;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
class TitledBox;

// The exam-hall simulation: the timed exam in the layout of an official theory-exam terminal, left to right and
// in Chinese in both interface languages (the question itself as loaded, read right to left). Choosing an option
// only marks it; "下一题" commits the selection of the question being left, which is locked from then on. No
// judging is shown except a committed wrong answer in red in the grid.
//
// The window is maximised while the exam runs and gets its size back when the screen is left by any way.
//
// Keyboard, wherever the focus is on the screen, the keys of a terminal: A-D or 1-4 choose an option (on a
// true/false question A or 1 is "√", B or 2 is "×"), Right or Down is "下一题", Left or Up is "上一题".
class RealSimulationExamPage : public TimedExamScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RealSimulationExamPage)
public:
    static constexpr double CandidateUnits = 110;
    static constexpr double PictureUnits = 130;
    static const QString SubmitText;

    explicit RealSimulationExamPage(AppContext& context, QWidget* parent = nullptr);

    // Content of the answer-grid cell of slot `index`: the signs of its selected options, red when committed wrong.
    struct CellContent
    {
        QString text;
        bool wrong = false;
    };
    CellContent _examNumType(int index) const;
    // One option line of the question panel.
    QLabel* anseverText(const QString& text);
    void showSubmetDialog();

    // The signs of the selected options of `record`: "√"/"×" for true/false, the option keys otherwise.
    static QString signsOf(const Json& record);
    static QString operationHint(int type);
    static QString typeLine(int type);

    // --- for tests and tools ---
    QLabel* nameLabel() const { return m_name; }
    QLabel* subjectLabel() const { return m_subject; }
    QLabel* questionTitle() const { return m_title; }
    QList<QLabel*> optionLines() const { return m_optionLines; }
    HallAnswerGrid* grid() const { return m_grid; }
    QLabel* countDown() const { return m_countDown; }
    QLabel* answerText() const { return m_answerText; }
    QLabel* answerSigns() const { return m_answerSigns; }
    QList<QPushButton*> optionButtons() const { return m_optionButtons; }
    QLabel* hintLine() const { return m_hint; }
    QLabel* typeLineLabel() const { return m_typeLine; }

private:
    void build();
    void refresh();
    void showQuestion(const Json& question);
    void applyScale();
    void pressKey(int key);

    QWidget* m_body = nullptr;
    QLabel* m_desk = nullptr;
    TitledBox* m_candidate = nullptr;
    NetworkImage* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_gender = nullptr;
    QLabel* m_subject = nullptr;
    QWidget* m_candidateColumn = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_questionColumn = nullptr;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_optionLayout = nullptr;
    QList<QLabel*> m_optionLines;
    HallAnswerGrid* m_grid = nullptr;
    TitledBox* m_timeBox = nullptr;
    QLabel* m_countDown = nullptr;
    QLabel* m_answerText = nullptr;
    QLabel* m_answerSigns = nullptr;
    QLabel* m_optionsLabel = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QList<QPushButton*> m_optionButtons;
    QWidget* m_bar = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_typeLine = nullptr;
    QWidget* m_pictureBox = nullptr;
};

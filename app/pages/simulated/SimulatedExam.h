#pragma once

#include "TimedExamScreen.h"
#include "model/Json.h"

#include <QColor>
#include <QList>

struct AppContext;
class ExamNumberGrid;
class OptionBadge;
class OptionRow;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;
class QuestionTitle;
class TitledBox;

// The timed app-style mock exam: one question at a time, judged the moment it is committed (right options blue,
// a wrong choice red, the explanation dialog after a wrong answer), the numbered question grid, the remaining
// time, the font-size slider and the buttons submit, next and previous. Submitting (confirmed) or the time-out
// opens the result. Everything shown comes from the engine and the settings.
//
// The window is maximised while the exam runs and gets its size back when the screen is left by any way.
//
// Keyboard, wherever the focus is on the screen: A-D or 1-4 choose an option (on a true/false question A or 1 is
// "√", B or 2 is "×"), Enter confirms a multiple choice, and Left/Right move the way the text reads (Right is the
// next question in Chinese, Left in Uyghur).
class SimulatedExam : public TimedExamScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SimulatedExam)
public:
    static constexpr double ColumnUnits = 170;
    static constexpr double GridHeightUnits = 171;
    static constexpr double TimeBoxUnits = 60;
    static constexpr double OptionGapUnits = 15;
    static constexpr double ButtonWidthUnits = 110;
    static constexpr double ButtonHeightUnits = 34;
    static constexpr double PictureBoxUnits = 140;
    static constexpr double PictureUnits = 130;
    static constexpr double SubmitWidthUnits = 300;
    static constexpr double SubmitHeightUnits = 140;
    static constexpr int SliderSteps = 10; // slider positions per point: the slider moves without steps

    explicit SimulatedExam(AppContext& context, QWidget* parent = nullptr);
    ~SimulatedExam() override;

    // One option row for `option`, an element of testList (made by the screen as it shows a question).
    OptionRow* answerButton(const Json& option);
    void showAnalysis();
    void showSubmetExam();
    // Fill (kind 1) or number colour (kind 3) of grid cell `index`.
    QColor _felterColor(int kind, int index) const;

    // A click on an option row or an answer key, and on the confirm button.
    void chooseOption(const QString& key);
    void confirm();

    // --- for tests and tools ---
    QWidget* upperArea() const { return m_upper; }
    QuestionTitle* questionTitle() const { return m_title; }
    QList<OptionRow*> optionRows() const { return m_rows; }
    QList<OptionBadge*> answerKeys() const { return m_keys; }
    QPushButton* confirmButton() const { return m_confirm; }
    QLabel* promptLabel() const { return m_prompt; }
    QLabel* answerLine() const { return m_answerLine; }
    ExamNumberGrid* grid() const { return m_grid; }
    TitledBox* timeBox() const { return m_timeBox; }
    QLabel* timeText() const { return m_time; }
    QLabel* fontSizeLabel() const { return m_fontLabel; }
    QSlider* fontSlider() const { return m_slider; }
    DialogOverlay* analysisDialog() const { return m_analysisDialog; }

private:
    void build();
    void buildKeys();
    void refresh();
    void showQuestion(const Json& question);
    void refreshLooks(const Json& question);
    void applyFonts();
    void applyScale();
    void pressKey(int key);
    QString answerLineText(const Json& question) const;

    QWidget* m_body = nullptr;
    QWidget* m_upper = nullptr;
    TitledBox* m_questionBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    QuestionTitle* m_title = nullptr;
    QVBoxLayout* m_options = nullptr;
    QList<OptionRow*> m_rows;
    QPushButton* m_confirm = nullptr;
    QLabel* m_prompt = nullptr;
    QHBoxLayout* m_keyRow = nullptr;
    QList<OptionBadge*> m_keys;
    QLabel* m_answerLine = nullptr;
    QWidget* m_side = nullptr;
    ExamNumberGrid* m_grid = nullptr;
    TitledBox* m_timeBox = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_fontLabel = nullptr;
    QSlider* m_slider = nullptr;
    TitledBox* m_pictureBox = nullptr;
    QPointer<DialogOverlay> m_analysisDialog;
};

#pragma once

#include "model/Json.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

struct AppContext;
class AnswerSheetGrid;
class BottomSheet;
class DialogOverlay;
class ExamBottomBar;
class LoadFailedView;
class NetworkImage;
class OptionRow;
class ProgressRing;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QStackedLayout;
class QVBoxLayout;
class QuestionTitle;

// The practice screen: one question of the list loaded into the engine with its options, judged at once, with
// the answer view, the settings, the answer sheet and marking. Which list it shows is named by its two route
// parameters; everything it shows comes from the engine and the settings.
//
// Keyboard: A-D or 1-4 choose an option, Enter confirms a multiple choice, and the arrow keys move the way the
// text reads: Right is the next question in Chinese (left to right) and Left is the next question in Uyghur
// (right to left), where the answer sheet also runs from the right.
class ExamPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamPage)
public:
    static constexpr double OptionGapUnits = 15;
    static constexpr double ConfirmWidthUnits = 140;
    static constexpr double ConfirmHeightUnits = 35;
    static constexpr double PictureGapUnits = 10;
    static constexpr double PictureHeightUnits = 150;
    static constexpr double SheetHeightUnits = 400;
    static constexpr double SheetBorderUnits = 2;
    static const QString EmptyListText;
    static const QString& MultipleChoiceTitle;
    static const QString& MultipleChoiceText;

    ExamPage(AppContext& context, const QString& suject, const QString& source, QWidget* parent = nullptr);
    ~ExamPage() override;

    QString suject() const { return m_suject; }
    QString source() const { return m_source; }

    // Sets exam mode 1 and loads the list named by the route.
    void _getData();
    // The label of a question type (1 single choice, 2 multiple choice, 3 true/false; "" for others).
    static QString examType(const Json& type, bool chinese);
    // Fill (part 1) or border (part 2) of the badge of the option with `key` of the question on screen.
    QColor _containerWorkKey(const QString& key, int part) const;
    QColor _darkTextKey(const QString& key) const;
    QColor _textWorkKey(const QString& key) const;
    // A new bottom bar: kind 1 for the screen, kind 2 for the head of the answer sheet.
    ExamBottomBar* bottom(int kind);
    void showAnswer();
    void showSetting();
    void showExamNumSheet();
    // Colours of answer-sheet cell i.
    QColor _examNumBgColor(int i, bool hovered = false) const;
    QColor _examNumBorderColor(int i) const;
    QColor _examNumTextColor(int i, bool hovered = false) const;

    // A click on an option row (or its answer key): select or commit, then open the answer view when wrong.
    void chooseOption(const QString& key);
    // The confirm button of a multiple choice.
    void confirm();

    // --- for tests and tools ---
    ProgressRing* loadingIndicator() const { return m_loading; }
    QLabel* emptyText() const { return m_empty; }
    LoadFailedView* failedView() const { return m_failed; }
    QuestionTitle* questionTitle() const { return m_title; }
    QList<OptionRow*> optionRows() const;
    QPushButton* confirmButton() const { return m_confirm; }
    NetworkImage* picture() const { return m_picture; }
    ExamBottomBar* bottomBar() const { return m_bottom; }
    DialogOverlay* answerDialog() const;
    DialogOverlay* settingsDialog() const;
    BottomSheet* answerSheet() const;
    AnswerSheetGrid* answerSheetGrid() const;
    // Which part fills the question area: "loading", "empty", "failed" or "question".
    QString questionAreaState() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void showQuestion(const Json& question);
    void refreshLooks(const Json& question);
    void applyFonts();
    void applyScale();
    std::optional<bool> answered(int i) const;
    void restoreFocus();
    // Sizes the question picture's box to the picture's proportions and the room there is.
    void fitPicture();
    // The screen's keys; false for a key it does not use.
    bool handleKey(QKeyEvent* event);

    AppContext& m_context;
    const QString m_suject;
    const QString m_source;
    QWidget* m_body = nullptr;
    QStackedLayout* m_area = nullptr;
    ProgressRing* m_loading = nullptr;
    QLabel* m_empty = nullptr;
    LoadFailedView* m_failed = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    QuestionTitle* m_title = nullptr;
    QVBoxLayout* m_options = nullptr;
    QList<OptionRow*> m_rows;
    QPushButton* m_confirm = nullptr;
    QSpacerItem* m_confirmGap = nullptr;
    QSpacerItem* m_pictureGap = nullptr;
    NetworkImage* m_picture = nullptr;
    ExamBottomBar* m_bottom = nullptr;
    QString m_shownKey; // position and id of the question whose texts are shown
    QPointer<DialogOverlay> m_answerDialog;
    QPointer<DialogOverlay> m_settingsDialog;
    QPointer<BottomSheet> m_sheet;         // the sheet that is open
    QPointer<BottomSheet> m_sheetOnScreen; // the last one made, also while it slides away
    QPointer<AnswerSheetGrid> m_grid;
};

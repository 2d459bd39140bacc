#pragma once

#include "ShadedExamPage.h"

class AssetPicture;
class ProgressRing;
class QLabel;
class QPushButton;
class RoundedPanel;
class SampleAvatar;

// The outcome of the mock exam just submitted (by hand or by the time-out): the counts of right, unanswered and
// wrong questions, the time used, subject and licence type, and the score on a dial, blue and "合格" when it
// reaches the pass mark, red and "不合格" otherwise. Two buttons load a new exam and open the entrance or the
// exam hall. Everything shown is read from the engine on every change, so the final figures of a submission
// that ends after the screen opened replace the first ones.
class SimulatedResultExamPage : public ShadedExamPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SimulatedResultExamPage)
public:
    static constexpr double AvatarUnits = 70;
    static constexpr double PictureUnits = 100;
    static constexpr double DialUnits = 130;
    static constexpr double DialLineUnits = 16;
    static constexpr double TextPoints = 16;
    static constexpr double ScorePoints = 20;

    explicit SimulatedResultExamPage(AppContext& context, QWidget* parent = nullptr);

    QLabel* rightLabel() const { return m_right; }
    QLabel* unansweredLabel() const { return m_unanswered; }
    QLabel* wrongLabel() const { return m_wrong; }
    QLabel* timeValue() const { return m_timeValue; }
    QLabel* subjectValue() const { return m_subjectValue; }
    QLabel* licenceValue() const { return m_licenceValue; }
    ProgressRing* dial() const { return m_dial; }
    QLabel* scoreLabel() const { return m_score; }
    QLabel* verdictLabel() const { return m_verdict; }
    QPushButton* againButton() const { return m_again; }
    QPushButton* hallButton() const { return m_hall; }

    // Starts loading a new mock exam (ExamProvider::newMockExam) and goes to `route`.
    void loadNewExam(const QString& route);

private:
    void build();
    void refresh();
    void applyScale();

    RoundedPanel* m_card = nullptr;
    SampleAvatar* m_avatar = nullptr;
    AssetPicture* m_picture = nullptr;
    QLabel* m_right = nullptr;
    QLabel* m_unanswered = nullptr;
    QLabel* m_wrong = nullptr;
    QLabel* m_timeTitle = nullptr;
    QLabel* m_subjectTitle = nullptr;
    QLabel* m_licenceTitle = nullptr;
    QLabel* m_timeValue = nullptr;
    QLabel* m_subjectValue = nullptr;
    QLabel* m_licenceValue = nullptr;
    ProgressRing* m_dial = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_verdict = nullptr;
    QPushButton* m_again = nullptr;
    QPushButton* m_hall = nullptr;
};

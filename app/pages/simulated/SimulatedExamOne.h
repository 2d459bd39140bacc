#pragma once

#include "ShadedExamPage.h"

#include <QList>

class LoadFailedView;
class QLabel;
class QPushButton;
class RoundedPanel;
class SampleAvatar;

// The entrance of the mock exam: a sample candidate card, the rules of the exam (100 questions, 45 minutes, pass
// mark 90) and the two ways in, the app-style mock exam and the exam-hall simulation. It loads nothing: the
// dashboard has asked for the exam list before opening it. While that list could not be fetched the two ways in
// give way to the failure line and its retry.
class SimulatedExamOne : public ShadedExamPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SimulatedExamOne)
public:
    static constexpr double AvatarUnits = 64;
    static constexpr double TextPoints = 16;
    static constexpr double ValuePoints = 20;
    static const QString SampleNickname;

    explicit SimulatedExamOne(AppContext& context, QWidget* parent = nullptr);

    QPushButton* startButton() const { return m_start; }
    QPushButton* hallButton() const { return m_hall; }
    QLabel* passLabel() const { return m_passCount; }
    QLabel* rulesLabel() const { return m_rule; }
    QLabel* licenceLabel() const { return m_licence; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* timeLabel() const { return m_time; }
    LoadFailedView* failedView() const { return m_failed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void refresh();
    void applyScale();

    RoundedPanel* m_card = nullptr;
    RoundedPanel* m_rules = nullptr;
    SampleAvatar* m_avatar = nullptr;
    QLabel* m_nickname = nullptr;
    QLabel* m_passCount = nullptr;
    QLabel* m_uid = nullptr;
    QLabel* m_five = nullptr;
    QLabel* m_latestTitle = nullptr;
    QLabel* m_latestValue = nullptr;
    QLabel* m_usedTitle = nullptr;
    QLabel* m_usedValue = nullptr;
    QLabel* m_licence = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_standard = nullptr;
    QLabel* m_rule = nullptr;
    QList<QWidget*> m_lines;
    QPushButton* m_start = nullptr;
    QPushButton* m_hall = nullptr;
    LoadFailedView* m_failed = nullptr;
};

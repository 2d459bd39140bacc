#pragma once

#include "model/Json.h"

#include <QList>
#include <QWidget>

struct AppContext;
class HistoryRow;
class ProgressRing;
class QLabel;
class ListBox;
class QVBoxLayout;
class RoundedPanel;

// The learner's exam history for the licence type, language and subject in use: the best score in a ring, how
// many exams were taken, passed and failed, and one row per submitted exam, newest first.
class RankingPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RankingPage)
public:
    static constexpr double RingUnits = 130;
    static constexpr double RingLineUnits = 12;
    static constexpr double ScorePoints = 20;
    static constexpr double RatePoints = 14;
    static constexpr double TextPoints = 16;
    static constexpr double HeaderUnits = 28;

    explicit RankingPage(AppContext& context, QWidget* parent = nullptr);

    // Reads the exam history once.
    void _getData();

    const Json& historyList() const { return m_historyList; }
    int passCount() const { return m_passCount; }
    int failCount() const { return m_failCount; }
    int bestScore() const { return m_bestScore; }

    ProgressRing* ring() const { return m_ring; }
    QLabel* scoreLabel() const { return m_score; }
    QLabel* frequencyLabel() const { return m_frequency; }
    QLabel* qualifiedLabel() const { return m_qualified; }
    QLabel* unqualifiedLabel() const { return m_unqualified; }
    HistoryRow* headerRow() const { return m_header; }
    const QList<HistoryRow*>& rows() const { return m_rows; }

private:
    void build();
    void refresh();
    void applyScale();

    AppContext& m_context;
    Json m_historyList = Json::array();
    int m_passCount = 0;
    int m_failCount = 0;
    int m_bestScore = 0;

    QVBoxLayout* m_area = nullptr;
    RoundedPanel* m_shade = nullptr;
    ProgressRing* m_ring = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_rate = nullptr;
    RoundedPanel* m_panel = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_qualified = nullptr;
    QLabel* m_unqualified = nullptr;
    QLabel* m_detailsTitle = nullptr;
    QList<QWidget*> m_headingLines;
    HistoryRow* m_header = nullptr;
    ListBox* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<HistoryRow*> m_rows;
};

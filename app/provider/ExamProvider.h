#pragma once

#include "model/Json.h"
#include "provider/NeighborWindow.h"
#include "provider/ProgressRecordCache.h"
#include "services/AnswerList.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PeriodicTimer;
class RetryBackoff;
class TimerSource;

// The engine behind every question screen: loads a list of question ids, fetches the question records around
// the position, judges and books answers into the progress record, keeps the wrong and marked lists, counts,
// and runs the 45-minute exam countdown and its scoring.
//
// Every change is announced with changed(). Operations that wait for the backend take an optional `done`,
// called once when the operation has ended (also when the request failed); it runs on this object's thread, so
// a caller that may be destroyed first should capture a QPointer.
class ExamProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamProvider)
public:
    using Done = std::function<void()>;

    // How asking for a question list ended.
    enum class ListFetch {
        AlreadyStored, // the progress record held one: nothing was fetched
        Stored,        // fetched and stored
        Refused,       // the backend answered with another "code": nothing stored
        Failed,        // no usable answer (unreachable, unreadable, no ids): nothing stored
        Stale,         // the answer came after another list was opened: dropped, nothing stored
    };
    using ListDone = std::function<void(ListFetch)>;

    static constexpr int ExamSeconds = 2700;

    // The engine's integer codes, named. The operations keep taking and giving plain ints (callers and the
    // stored data use the numbers), so these are unscoped and convert on their own.
    // The move of setCurrentIndex.
    enum Move : int {
        MoveNext = 1,
        MovePrevious = 2,
        MoveCommitAndNext = 3, // commits the pending selection, then next
        MoveTo = 4,            // jumps to the index given (any other number does the same)
    };
    // What selectClickIng did.
    enum Commit : int {
        CommitNothing = 1, // a multiple choice with fewer than two options selected (or no question)
        CommitWrong = 2,
        CommitRight = 3,
    };
    // The exam mode (examMode(), setExamMode, startCountDown).
    enum ExamMode : int {
        ModeAtOnce = 1, // practice and mock exam: a single choice or true/false is committed at the first click
        ModeHall = 2,   // exam hall: committed on "next"
    };

    explicit ExamProvider(QObject* parent = nullptr);
    ~ExamProvider() override;

    // The timers of the exam countdown; the system clock unless a test hands in another source. Call before the
    // first startCountDown.
    void setTimerSource(TimerSource* source);

    // --- the loaded list ---
    const QStringList& data() const { return m_data; }             // question ids (decimal text) in list order
    int current() const { return m_current; }                      // index into data() of the question on screen
    const std::vector<Json>& details() const { return m_details; } // one slot per id; null until fetched
    const Json& list() const { return m_list; }                    // stored answers when the list was loaded
    int answerNum() const { return m_answerNum; }
    int errorNum() const { return m_errorNum; }
    // The question record on screen (its slot in details()), or an empty object when there is none.
    const Json& currentQuestion() const;
    QString examType() const { return m_examType; }
    int subject() const { return m_subject; }
    QString lang() const { return m_lang; }
    bool isCollect() const { return m_isCollect; }
    int examMode() const { return m_examMode; }
    // Per id of data(): true answered right, false answered wrong, nullopt not answered.
    const QList<std::optional<bool>>& numList() const { return m_numList; }
    bool loading() const { return m_loading; }
    // A window of question records is on its way.
    bool fetching() const { return m_pendingFetches > 0; }
    // The last fetch of question records failed and left the question at current() without its record: the
    // screen says so and offers a retry. Retries run in the background meanwhile; answers already given stay
    // booked.
    bool detailsFailed() const { return m_detailsFailed; }
    // The last fetch of question records failed, and records kept from earlier fetches stood in: the question
    // on screen may come from the question cache. A question that was never fetched shows its own line then.
    bool servedFromCache() const { return m_fromCache; }
    // A learner's retry: fetches the window around current() at once.
    void retryDetails();
    // The mock-exam list could not be fetched and none is stored to fall back on: the mock-exam screens say so
    // and offer a retry instead of an exam without questions (its countdown waits meanwhile). Background retries
    // fetch it again with growing pauses while the failed list is the one loaded.
    bool listFailed() const { return m_listFailed; }
    // A learner's retry of the mock-exam list: fetched at once, unless a fetch of it is on its way already.
    void retryList();
    // Drops scheduled background retries (the screen that showed the failure is gone).
    void stopRetries();

    // --- exam countdown and last result ---
    int countDownSeconds() const { return m_countDownSeconds; }
    QString countDownText() const { return m_countDownText; }
    bool countDownRunning() const;
    QString time() const { return m_time; }
    bool transcript() const { return m_transcript; }
    int transcriptNum() const { return m_transcriptNum; }

    // An ExamMode: ModeAtOnce or ModeHall.
    void setExamMode(int mode);

    // --- operations ---
    // Makes `examType` ("practice" or "simplify") the exam type in use (store key "examType") and makes sure it has
    // a question list for `subject` of the stored licence type and language: when the progress record holds none,
    // it is fetched ("questions_practice" or "questions_simplify") and stored. `done` runs once with the outcome
    // (at once for AlreadyStored), unless `context` is gone by then.
    void fetchQuestionList(const QString& examType, int subject, QObject* context, ListDone done);
    // The same without making `examType` the exam type in use: its list is fetched and stored when the record
    // holds none, and a list the learner opened meanwhile stays the one in use (a background retry for a screen
    // the learner may have left).
    void prefetchQuestionList(const QString& examType, int subject, QObject* context, ListDone done);
    // Makes `examType` the exam type in use (store key "examType").
    void useExamType(const QString& examType);
    // Stores `ids` (a category's question ids) as the "cate" list of `subject` of the stored licence type and
    // language, making a fresh progress record when there is none. False when the store refused it.
    bool storeCategory(int subject, const Json& ids);
    // Fetches a new mock-exam list ("questions_exam") for the stored licence type, language and subject, stores
    // it as the "simulatedExam" list and loads it. `done` runs once the list is loaded and its first window
    // fetched (or the load ended without one).
    void responseExam(Done done = {});
    // Makes "simulatedExam" the exam type in use (store key "examType"), then responseExam: a new mock exam that
    // starts with no answer.
    void newMockExam(Done done = {});
    // Loads the list of the exam type in use (`source` "") or the ids of "collectList", "errorList" or "cate".
    // The ids, position, answers and counters are set before this returns; the records of the first window
    // arrive later (loading() turns false, changed()). `done` runs then.
    void getDataExam(const QString& subject, const QString& source, Done done = {});
    // Fetches the window around current() when it is not all there yet, then shows the question at current().
    void handleIndexChange(Done done = {});
    // The 21 positions index-10 .. index+10 around `index`, wrapped into the list. Empty for an empty list.
    static NeighborWindow getNeighboringElements(const QStringList& ids, int index);
    // Fetches the records of `window` ("questions_details") into their empty slots.
    void goDetails(const NeighborWindow& window, Done done = {});
    // `kind` is a Move: next, previous, commit the pending selection and next, or (any other) jump to `value`.
    // Stores the position, then shows the question (`done` once it is shown).
    void setCurrentIndex(int kind, int value, Done done = {});
    // A click on the option with `key`. False exactly when a single-choice or true/false answer was just
    // committed and is wrong.
    bool selectClick(const QString& key);
    // Confirms the selection; gives a Commit: nothing committed (a multiple choice with one option selected),
    // committed and wrong, or committed and right.
    int selectClickIng();
    // "answer" when the committed answer of the question on screen is right, "error" otherwise.
    QString recordErrorFn() const;
    // Books the committed answer of the question on screen into the progress record.
    void record();
    // Puts the question on screen on "errorList" (wrong) or takes it off (right).
    void errorFn(bool right);
    // Marks or unmarks the question on screen.
    void examCollect();
    // Refreshes isCollect() from "collectList" (no notification of its own).
    void isCollectFn();
    // Refreshes numList() from the stored answers.
    void getNumList();
    // Starts a new 45-minute countdown in ExamMode `mode`, replacing a running one.
    void startCountDown(int mode);
    // Stops the countdown, scores the loaded list and appends the result to the exam history.
    void submetExam();

    // Seconds as "mm:ss" (minutes of the hour).
    static QString timeText(int seconds);
    // The judge: `myAnswer` has as many elements as `answer` and each of them occurs in `answer`.
    static bool isAnswerRight(const Json& question);

Q_SIGNALS:
    void changed();
    // The countdown reached zero and submitted: "simulated_result" in mode 1, "real_simulation_exam_submet" in
    // mode 2. The root hands it to the router.
    void routeRequested(const QString& routeName);

private:
    // POSTs `path` for the ids of `subject`; a usable answer is stored as the list of `examType` (the one asked
    // for, whatever exam type is in use when it arrives), unless `stillWanted` (if given) says no by then.
    void requestQuestionList(const QString& path, int subject, const QString& examType, QObject* context,
                             std::function<bool()> stillWanted, ListDone done);
    QString recordKey() const;
    QString bookingExamType() const;
    // True when the answer carried a list of records (taken into the window's empty slots, and kept in the
    // question cache for practice without a connection).
    bool fillWindow(quint64 generation, const NeighborWindow& window, const std::optional<QByteArray>& body);
    // Fills the window's empty slots from the question cache; how many it filled.
    int fillFromCache(const NeighborWindow& window);
    // Puts a record as fetched (or kept) into the state of a fresh slot: nothing selected, not answered.
    static void prepareRecord(Json& question);
    // The background retry of the question records: fetches the window around current() again.
    void refetchWindow();
    void showCurrent(quint64 generation, const Done& done);
    void bookAnswer(int index, bool right);
    void bookErrorList(const QString& id, bool right);
    // Whether the list on screen keeps its position in the progress record.
    bool positionIsStored() const;
    void storePosition();
    void countDownTick();

    QStringList m_data;
    int m_current = 0;
    std::vector<Json> m_details;
    Json m_list = Json::object();
    AnswerList m_loadedAnswers; // m_list, indexed
    ProgressRecordCache m_records;
    // The answers of the list booked into last, with the text they were stored as.
    QString m_answersKey;
    std::string m_answersText;
    AnswerList m_answers;
    int m_answerNum = 0;
    int m_errorNum = 0;
    int m_shownIndex = -1; // slot of currentQuestion, -1 for the empty map
    QString m_examType;
    QString m_source; // "" for the exam type's own list, else the record key the ids came from
    int m_subject = 1;
    QString m_lang = QStringLiteral("uy");
    bool m_isCollect = false;
    int m_examMode = ModeAtOnce;
    QList<std::optional<bool>> m_numList;
    bool m_loading = true;
    int m_pendingFetches = 0;
    quint64 m_generation = 0; // bumped by every load; replies for an earlier list are dropped

    int m_countDownSeconds = ExamSeconds;
    QString m_countDownText = QStringLiteral("45:00");
    QString m_time;
    bool m_transcript = false;
    int m_transcriptNum = 0;

    TimerSource* m_timerSource = nullptr;
    std::unique_ptr<PeriodicTimer> m_countDownTimer;
    bool m_detailsFailed = false;
    bool m_fromCache = false; // the last fetch failed and kept records filled the window
    std::unique_ptr<RetryBackoff> m_detailsRetry;
    bool m_listFailed = false;
    bool m_listFetchFailed = false; // the answer getDataExam is loading after could not be used
    bool m_listPending = false;     // a mock-exam list request is on its way
    std::unique_ptr<RetryBackoff> m_listRetry;
};

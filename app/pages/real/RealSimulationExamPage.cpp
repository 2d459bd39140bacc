/*
 * Runs the exam-hall simulation on top of the inherited timed exam screen. build creates the
 * widgets once: a candidate column, a question panel and an answer grid on top, then a status row
 * with the countdown, the chosen answer and the option buttons, then a bar with the hint lines and
 * the navigation and submit buttons, and a picture box at the bottom. refresh reads the exam, user
 * and settings providers whenever they report a change. It rebuilds the question's option lines
 * and buttons through showQuestion only when the shown question changes. applyScale resizes
 * everything, and letter, digit and arrow shortcuts reach the provider through pressKey.
 * Submitting asks for confirmation in an overlay, then routes to the submit page.
 */
#include "RealSimulationExamPage.h"

#include "HallAnswerGrid.h"
#include "HallFonts.h"
#include "model/JsonMember.h"
#include "model/JsonNumber.h"
#include "model/UserModel.h"
#include "pages/simulated/ConfirmPanel.h"
#include "pages/simulated/DialogKeys.h"
#include "pages/simulated/ExamLook.h"
#include "pages/simulated/TitledBox.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The question panel reads right to left whatever the text's own direction.
constexpr Qt::Alignment RightToLeftText = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop;

// A missing or non-integer "type" gives 0. operationHint and typeLine map 0 to empty text, and
// showQuestion treats it like any non-judgement type.
int typeOf(const Json& question)
{
    return int(JsonNumber::integerOf(JsonText::memberOf(question, "type")).value_or(0));
}

// Sets the object name and a rule scoped to it: surface fill, one-pixel hint-coloured border, plus
// any extra declarations. Renaming the widget afterwards would detach the rule. The widget is
// returned so the call can wrap a constructor.
QWidget* framed(QWidget* widget, const QString& name, const QString& extra = QString())
{
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;%4}")
                              .arg(name, Palette::Surface.name(), Palette::TextHint.name(), extra));
    return widget;
}
} // namespace

const QString RealSimulationExamPage::SubmitText =
    QStringLiteral("    操作提示: \n    1、点击【确认交卷】，将提交考试成绩，结束考试! \n"
                   "    2、点击【继续考试】，将关闭本窗口，继续考试!\n                  ");

RealSimulationExamPage::RealSimulationExamPage(AppContext& context, QWidget* parent) : TimedExamScreen(context, parent)
{
    setObjectName(QStringLiteral("realSimulationExam"));
    setLayoutDirection(Qt::LeftToRight);
    build();
    ExamProvider* exam = m_context.providers->exam();
    connect(exam, &ExamProvider::changed, this, &RealSimulationExamPage::refresh);
    connect(m_context.providers->user(), &UserProvider::changed, this, &RealSimulationExamPage::refresh);
    // Clearing the key makes the following refresh rebuild the current question through
    // showQuestion, so its option lines and buttons are recreated even though the question is
    // unchanged.
    connect(m_context.providers->settings(), &SettingsProvider::changed, this, [this] {
        m_shownKey.clear();
        applyScale();
        refresh();
    });
    connect(m_context.scale, &Scale::changed, this, &RealSimulationExamPage::applyScale);
    applyScale();

    // The connections exist before the exam starts, so any change the start reports reaches
    // refresh; the explicit refresh below covers the case where none is reported.
    startExam(ExamProvider::ModeHall);
    refresh();
}

void RealSimulationExamPage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));
    m_body = new QWidget(this);
    ExamLook::fill(m_body, Palette::Surface);
    auto* body = new QVBoxLayout(m_body);
    layout->addWidget(m_body, 1);

    // 1. Candidate column, question panel, answer grid.
    auto* main = new QHBoxLayout();
    body->addLayout(main, 1);
    m_candidateColumn = new QWidget(m_body);
    auto* candidate = new QVBoxLayout(m_candidateColumn);
    candidate->setContentsMargins(0, 0, 0, 0);
    m_desk = ExamLook::label(m_candidateColumn, QStringLiteral("deskLabel"), Palette::Text);
    framed(m_desk, QStringLiteral("deskLabel"));
    m_desk->setText(QStringLiteral("第1考台"));
    m_desk->setAlignment(Qt::AlignCenter);
    candidate->addWidget(m_desk);
    m_candidate = new TitledBox(m_candidateColumn);
    m_candidate->setObjectName(QStringLiteral("candidateBox"));
    m_candidate->setTitle(QStringLiteral("考生信息"));
    auto* info = new QVBoxLayout(m_candidate);
    m_avatar = new NetworkImage(m_candidate);
    m_avatar->setObjectName(QStringLiteral("candidateAvatar"));
    m_avatar->setFit(NetworkImage::Fit::Cover);
    info->addWidget(m_avatar, 0, Qt::AlignHCenter);
    m_name = ExamLook::label(m_candidate, QStringLiteral("candidateNameLine"), Palette::Text);
    m_gender = ExamLook::label(m_candidate, QStringLiteral("candidateGender"), Palette::Text);
    m_gender->setText(QStringLiteral("性别：男"));
    m_subject = ExamLook::label(m_candidate, QStringLiteral("candidateSubject"), Palette::Text);
    info->addWidget(m_name);
    info->addWidget(m_gender);
    info->addWidget(m_subject);
    info->addStretch(1);
    candidate->addWidget(m_candidate, 1);
    main->addWidget(m_candidateColumn);

    // The column resizes with the viewport, so with the horizontal bar off long titles and options
    // wrap instead of scrolling sideways. NoFocus keeps clicks in the panel from moving focus onto
    // the scroll area.
    m_scroll = new QScrollArea(m_body);
    framed(m_scroll, QStringLiteral("hallQuestionPanel"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_questionColumn = new QWidget();
    ExamLook::fill(m_questionColumn, Palette::Surface);
    // The column lays out right to left, and its labels use absolute right alignment, so text hugs
    // the right edge whatever its own direction.
    m_questionColumn->setLayoutDirection(Qt::RightToLeft);
    auto* question = new QVBoxLayout(m_questionColumn);
    m_title = ExamLook::label(m_questionColumn, QStringLiteral("hallQuestionTitle"), Palette::Text);
    m_title->setWordWrap(true);
    m_title->setAlignment(RightToLeftText);
    question->addWidget(m_title);
    m_optionLayout = new QVBoxLayout();
    question->addLayout(m_optionLayout);
    question->addWidget(makeFailedView(m_questionColumn, QStringLiteral("hallFailed")), 1);
    question->addStretch(1);
    m_scroll->setWidget(m_questionColumn);
    main->addWidget(m_scroll, 1);

    // The grid asks for each cell while painting. The QPointer guard returns an empty cell once
    // the page is gone. A cell turns the wrong colour only when _examNumType reports a committed
    // wrong answer.
    m_grid = new HallAnswerGrid(
        [self = QPointer<RealSimulationExamPage>(this)](int index) {
            if (!self)
                return HallAnswerGrid::Cell{};
            const CellContent content = self->_examNumType(index);
            return HallAnswerGrid::Cell{content.text, content.wrong ? Palette::Wrong : Palette::Text};
        },
        m_body);
    main->addWidget(m_grid, 0, Qt::AlignTop);

    // 2. Status row.
    auto* status = new QHBoxLayout();
    body->addLayout(status);
    m_timeBox = new TitledBox(m_body);
    m_timeBox->setObjectName(QStringLiteral("hallTimeBox"));
    m_timeBox->setTitle(QStringLiteral("剩余时间"));
    auto* time = new QVBoxLayout(m_timeBox);
    m_countDown = ExamLook::label(m_timeBox, QStringLiteral("hallCountDown"), Palette::Text);
    m_countDown->setAlignment(Qt::AlignCenter);
    time->addWidget(m_countDown);
    status->addWidget(m_timeBox);
    m_answerText = ExamLook::label(m_body, QStringLiteral("hallAnswerText"), Palette::Brand);
    m_answerText->setText(QStringLiteral("您选择的答案："));
    m_answerSigns = ExamLook::label(m_body, QStringLiteral("hallAnswerSigns"), Palette::Text);
    status->addWidget(m_answerText);
    status->addWidget(m_answerSigns);
    status->addStretch(1);
    m_optionsLabel = ExamLook::label(m_body, QStringLiteral("hallOptionsLabel"), Palette::Text);
    m_optionsLabel->setText(QStringLiteral("选项 : "));
    status->addWidget(m_optionsLabel);
    m_buttonRow = new QHBoxLayout();
    status->addLayout(m_buttonRow);
    // This spacing is the status row's last item; applyScale finds it there and resizes it to
    // scale.w(180).
    status->addSpacing(180); // set again with the scale

    // 3. Hint lines and the three buttons between thick blue lines.
    m_bar = new QWidget(m_body);
    m_bar->setObjectName(QStringLiteral("hallBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    auto* bar = new QHBoxLayout(m_bar);
    auto* lines = new QVBoxLayout();
    m_hint = ExamLook::label(m_bar, QStringLiteral("hallHintLine"), Palette::Wrong);
    m_typeLine = ExamLook::label(m_bar, QStringLiteral("hallTypeLine"), Palette::Text);
    lines->addWidget(m_hint);
    lines->addWidget(m_typeLine);
    bar->addLayout(lines);
    bar->addStretch(1);
    m_previous = ExamLook::button(m_bar, QStringLiteral("hallPreviousButton"), Palette::Surface, Palette::Text,
                                  Palette::TextHint, 0);
    m_previous->setText(QStringLiteral("上一题"));
    m_next = ExamLook::button(m_bar, QStringLiteral("hallNextButton"), Palette::Surface, Palette::Text,
                              Palette::TextHint, 0);
    m_next->setText(QStringLiteral("下一题"));
    m_submit = ExamLook::button(m_bar, QStringLiteral("hallSubmitButton"), Palette::Surface, Palette::Text,
                                Palette::TextHint, 0);
    m_submit->setText(QStringLiteral("交卷"));
    // Previous only moves back. Next goes through MoveCommitAndNext, so leaving a question by this
    // button or by Right/Down commits its answer.
    connect(m_previous, &QPushButton::clicked, this,
            [this] { m_context.providers->exam()->setCurrentIndex(ExamProvider::MovePrevious, 0); });
    connect(m_next, &QPushButton::clicked, this,
            [this] { m_context.providers->exam()->setCurrentIndex(ExamProvider::MoveCommitAndNext, 0); });
    connect(m_submit, &QPushButton::clicked, this, &RealSimulationExamPage::showSubmetDialog);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_submit);
    body->addWidget(m_bar);

    // 4. Picture box.
    m_pictureBox = framed(new QWidget(m_body), QStringLiteral("hallPictureBox"));
    auto* picture = new QHBoxLayout(m_pictureBox);
    picture->setContentsMargins(1, 1, 1, 1);
    m_picture = new NetworkImage(m_pictureBox);
    m_picture->setObjectName(QStringLiteral("hallPicture"));
    m_picture->setFit(NetworkImage::Fit::Contain);
    picture->addWidget(m_picture);
    body->addWidget(m_pictureBox);

    // WidgetWithChildrenShortcut keeps these keys active while the page or any child has focus.
    // All of them go through pressKey.
    for (const int key :
         {int(Qt::Key_A), int(Qt::Key_B), int(Qt::Key_C), int(Qt::Key_D), int(Qt::Key_1), int(Qt::Key_2),
          int(Qt::Key_3), int(Qt::Key_4), int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Up), int(Qt::Key_Down)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { pressKey(key); });
    }
}

// Returns empty when selectList is missing, not an array or empty. For a judgement question (type
// 3) a first selection of 1 gives "×", and any other value gives "√". Otherwise each selected
// index is looked up in testList and its "key" appended, in selection order. For keys A, B, C and
// selectList [2, 0] the result is "CA". Indices that are out of range or not integers are skipped.
QString RealSimulationExamPage::signsOf(const Json& record)
{
    const Json& selected = JsonText::memberOf(record, "selectList");
    if (!selected.is_array() || selected.empty())
        return {};
    if (typeOf(record) == 3)
        return JsonNumber::integerOf(selected.front()) == 1 ? QStringLiteral("×") : QStringLiteral("√");
    const Json& options = JsonText::memberOf(record, "testList");
    QString signs;
    for (const Json& element : selected) {
        const std::optional<qint64> index = JsonNumber::integerOf(element);
        if (options.is_array() && index && *index >= 0 && *index < qint64(options.size()))
            signs += JsonText::stringAt(options[size_t(*index)], "key");
    }
    return signs;
}

QString RealSimulationExamPage::operationHint(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("操作提示：单选题");
    case 2:
        return QStringLiteral("操作提示：多选题");
    case 3:
        return QStringLiteral("操作提示：判断题");
    default:
        return {};
    }
}

QString RealSimulationExamPage::typeLine(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("本题为单选题，请判断对错");
    case 2:
        return QStringLiteral("本题为多选题，请判断对错");
    case 3:
        return QStringLiteral("本题为判断题，请判断对错");
    default:
        return {};
    }
}

// An index outside details, or a record that is not an object or is empty, gives an empty cell
// with the normal text colour. An uncommitted answer is never marked wrong; only a record whose
// "work" is true and which the provider judges not right is.
RealSimulationExamPage::CellContent RealSimulationExamPage::_examNumType(int index) const
{
    const std::vector<Json>& details = m_context.providers->exam()->details();
    if (index < 0 || index >= int(details.size()))
        return {};
    const Json& record = details[size_t(index)];
    if (!record.is_object() || record.empty())
        return {};
    const bool wrong = JsonText::memberOf(record, "work") == true && !ExamProvider::isAnswerRight(record);
    return {signsOf(record), wrong};
}

// The label is created in the question column; the caller adds it to the option layout and to
// m_optionLines.
QLabel* RealSimulationExamPage::anseverText(const QString& text)
{
    QLabel* line = ExamLook::label(m_questionColumn, QStringLiteral("hallOptionLine"), Palette::Text);
    line->setText(text);
    line->setWordWrap(true);
    line->setAlignment(RightToLeftText);
    return line;
}

// Refreshes the parts that can change on any provider change: candidate line, avatar, subject,
// countdown and grid. Then it shows either the loading state or the current question.
void RealSimulationExamPage::refresh()
{
    const ExamProvider* exam = m_context.providers->exam();
    const UserModel& user = m_context.providers->user()->userModel();
    const QString nickname = user.nickname.value_or(QString());
    const QString nameLine = QStringLiteral("姓名： ") + nickname;
    m_name->setToolTip(nickname);
    // The name is elided to the candidate column width less 12 units. The tooltip and the
    // "fullText" property keep the unelided line, and the max(1, …) keeps the elision width
    // positive on a very small scale.
    const int room = m_context.scale->w(CandidateUnits) - m_context.scale->w(12);
    m_name->setText(QFontMetrics(m_name->font()).elidedText(nameLine, Qt::ElideRight, std::max(1, room)));
    m_name->setProperty("fullText", nameLine);
    const QString avatar = user.avatarurl.value_or(QString());
    // Setting the URL only when it differs avoids reloading the same avatar on every refresh.
    if (m_avatar->url() != avatar)
        m_avatar->setUrl(avatar);
    // Subject 1 reads as subject one and every other value as subject four. The grid gets 1 or 4
    // to match, giving it 10 columns or 5.
    m_subject->setText(exam->subject() == 1 ? QStringLiteral("科目：科目一") : QStringLiteral("科目：科目四"));
    m_countDown->setText(exam->countDownText());
    m_grid->setSubject(exam->subject() == 1 ? 1 : 4);
    m_grid->setCount(int(exam->details().size()));
    m_grid->setCurrent(exam->current());
    // The grid's cells come from the callback at paint time, so it is repainted even when none of
    // the setters changed anything.
    m_grid->update();

    const Json& question = exam->currentQuestion();
    // The argument is whether a current question exists.
    refreshFailure(!question.empty());
    if (question.empty()) {
        // Still loading: the question, the answer text, the option buttons and the hints stay empty.
        m_shownKey.clear();
        m_title->clear();
        ExamLook::retire(m_optionLines);
        ExamLook::retire(m_optionButtons);
        m_answerText->hide();
        m_answerSigns->hide();
        m_optionsLabel->setText(QStringLiteral("选项 : "));
        m_hint->clear();
        m_typeLine->clear();
        m_picture->setUrl(QString());
        m_picture->hide();
        return;
    }
    // The key joins the current index and the question id, for example "3:" followed by the id
    // text. Refreshes that keep the same question, such as a selection, therefore leave the option
    // widgets and the scroll position alone.
    const QString shown =
        QString::number(exam->current()) + u':' + ExamServices::idText(JsonText::memberOf(question, "id"));
    if (shown != m_shownKey) {
        m_shownKey = shown;
        showQuestion(question);
    }
    // The chosen answer's signs appear only after the answer has been committed ("work" is true);
    // before that the text and signs stay hidden.
    const bool committed = JsonText::memberOf(question, "work") == true;
    m_answerText->setVisible(committed);
    m_answerSigns->setVisible(committed);
    m_answerSigns->setText(committed ? signsOf(question) : QString());
}

// Replaces the question's title, option lines and option buttons, hints and picture, then scrolls
// to the top. refresh calls it only when the shown key changes.
void RealSimulationExamPage::showQuestion(const Json& question)
{
    const Scale& scale = *m_context.scale;
    const int type = typeOf(question);
    m_title->setText(JsonText::stringAt(question, "title"));
    ExamLook::retire(m_optionLines);
    ExamLook::retire(m_optionButtons);
    const Json& options = JsonText::memberOf(question, "testList");
    const QFont questionFont = Fonts::sized(scale, 10);
    // A judgement question lists no option lines, since its two buttons carry the signs
    // themselves.
    if (type != 3 && options.is_array()) {
        for (const Json& option : options) {
            QLabel* line = anseverText(JsonText::stringAt(option, "key") + u' ' + JsonText::stringAt(option, "name"));
            line->setFont(questionFont);
            m_optionLayout->addWidget(line);
            m_optionLines.append(line);
        }
    }
    QList<QPair<QString, QString>> buttons; // key, label
    // Judgement questions get two buttons, key A shown as "√" and key B as "×". Other types get
    // one button per testList entry, labelled with its key.
    if (type == 3) {
        buttons = {{QStringLiteral("A"), QStringLiteral("√")}, {QStringLiteral("B"), QStringLiteral("×")}};
    } else if (options.is_array()) {
        for (const Json& option : options) {
            const QString key = JsonText::stringAt(option, "key");
            buttons.append({key, key});
        }
    }
    for (const auto& [key, label] : buttons) {
        QPushButton* button = ExamLook::button(m_body, QStringLiteral("hallOption") + key, Palette::Surface,
                                               Palette::Text, Palette::TextSecondary, 0);
        button->setText(label);
        button->setProperty("optionKey", key);
        // Both sides use the width factor, so the buttons stay square whatever the window's
        // aspect.
        button->setFixedSize(scale.w(17), scale.w(17));
        button->setFont(Fonts::sized(scale, 11, QFont::Bold));
        connect(button, &QPushButton::clicked, this,
                [this, key] { (void)m_context.providers->exam()->selectClick(key); });
        m_buttonRow->addWidget(button);
        m_optionButtons.append(button);
    }
    m_hint->setText(operationHint(type));
    m_typeLine->setText(typeLine(type));
    const QString image = JsonText::stringAt(question, "image");
    // The picture is hidden when the question has no image. Its URL is reset only on change, so
    // the same image is not fetched again.
    m_picture->setVisible(!image.isEmpty());
    if (m_picture->url() != image)
        m_picture->setUrl(image);
    m_scroll->verticalScrollBar()->setValue(0);
}

// While a confirmation is open, further presses of submit are ignored.
void RealSimulationExamPage::showSubmetDialog()
{
    if (m_submitDialog)
        return;
    auto* panel = new ConfirmPanel(
        QStringLiteral("考试确认窗口"), SubmitText,
        {{QStringLiteral("hallContinueButton"), QStringLiteral("继续考试"), Palette::Surface, Palette::Text},
         {QStringLiteral("hallConfirmSubmitButton"), QStringLiteral("确认交卷"), Palette::Brand, Palette::OnBrand}});
    panel->setLayoutDirection(Qt::LeftToRight);
    const Scale* scale = m_context.scale;
    const QFont text = HallFonts::chinese(*scale, 10);
    panel->setMetrics(text, text, HallFonts::chinese(*scale, 10, QFont::Bold), scale->h(26),
                      std::min(scale->w(8), scale->h(8)), scale->w(100), scale->h(26));
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    options.shadowRadius = 8;
    // The size is a function, so the overlay can ask for it again after a scale change.
    options.panelSize = [scale] { return QSize(scale->w(300), scale->h(160)); };
    m_submitDialog = DialogOverlay::open(this, panel, options);
    // Enter keeps the candidate in the exam: submitting ends it for good, so it takes a deliberate click.
    DialogKeys::install(m_submitDialog, panel->button(0));
    connect(panel->button(0), &QPushButton::clicked, m_submitDialog.data(), &DialogOverlay::dismiss);
    // The dialog is dismissed before the exam is submitted and the page routes to the submit
    // result.
    connect(panel->button(1), &QPushButton::clicked, this, [this] {
        if (m_submitDialog)
            m_submitDialog->dismiss();
        m_context.providers->exam()->submetExam();
        m_context.router->go(QStringLiteral("real_simulation_exam_submet"));
    });
    // Clearing the pointer allows a new dialog, and focus returns to the page so the shortcuts
    // work again.
    connect(m_submitDialog.data(), &DialogOverlay::closed, this, [this] {
        m_submitDialog = nullptr;
        setFocus(Qt::OtherFocusReason);
    });
}

// Right and Down commit and move on; Left and Up move back. A to D and 1 to 4 both map to 0 to 3
// and press the option button at that position through its "optionKey". For example, C gives index
// 2, the third button. On a judgement question, which has only two buttons, C, D, 3 and 4 do
// nothing.
void RealSimulationExamPage::pressKey(int key)
{
    ExamProvider* exam = m_context.providers->exam();
    if (key == Qt::Key_Right || key == Qt::Key_Down) {
        exam->setCurrentIndex(ExamProvider::MoveCommitAndNext, 0);
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Up) {
        exam->setCurrentIndex(ExamProvider::MovePrevious, 0);
        return;
    }
    const int index = key >= Qt::Key_A && key <= Qt::Key_D ? key - Qt::Key_A : key - Qt::Key_1;
    if (index >= 0 && index < m_optionButtons.size())
        (void)exam->selectClick(m_optionButtons.at(index)->property("optionKey").toString());
}

void RealSimulationExamPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_body->layout()->setContentsMargins(scale.w(8), scale.h(6), scale.w(8), scale.h(6));
    m_body->layout()->setSpacing(scale.h(6));
    m_candidateColumn->setFixedWidth(scale.w(CandidateUnits));
    m_candidateColumn->layout()->setSpacing(scale.h(6));
    m_desk->setFont(HallFonts::chinese(scale, 10, QFont::Bold));
    m_desk->setFixedHeight(scale.h(24));
    m_candidate->setTitleFont(HallFonts::chinese(scale, 10, QFont::Bold));
    m_candidate->setBorderColor(Palette::TextHint);
    // The top margin includes the titled box's title height, so the content starts below the
    // title.
    m_candidate->layout()->setContentsMargins(scale.w(6), m_candidate->titleHeight() + scale.h(4), scale.w(4),
                                              scale.h(4));
    m_avatar->setFixedSize(scale.w(60), scale.w(60));
    for (QLabel* label : {m_name, m_gender, m_subject})
        label->setFont(HallFonts::chinese(scale, 8));
    const QFont questionFont = Fonts::sized(scale, 10);
    m_title->setFont(questionFont);
    m_questionColumn->layout()->setContentsMargins(scale.w(10), scale.h(8), scale.w(10), scale.h(8));
    static_cast<QVBoxLayout*>(m_questionColumn->layout())->setSpacing(scale.h(20));
    m_optionLayout->setSpacing(scale.h(15));
    for (QLabel* line : m_optionLines)
        line->setFont(questionFont);
    // The grid's unit is pixels per design unit; at a width factor of 2 its 170 width units become
    // 340 pixels.
    m_grid->setUnit(scale.widthFactor());
    m_grid->setLabelFont(HallFonts::chinese(scale, 6, QFont::Bold));
    m_grid->setCellFont(Fonts::sized(scale, 7));

    m_timeBox->setTitleFont(HallFonts::chinese(scale, 10, QFont::Bold));
    // The box grows by half the title height, and the top margin takes the same half, so the
    // countdown keeps 35 scaled units beneath the title.
    m_timeBox->setFixedSize(scale.w(110), scale.h(35) + m_timeBox->titleHeight() / 2);
    m_timeBox->layout()->setContentsMargins(2, m_timeBox->titleHeight() / 2, 2, 1);
    m_countDown->setFont(Fonts::sized(scale, 10, QFont::Bold));
    m_answerText->setFont(HallFonts::chinese(scale, 10));
    m_answerSigns->setFont(Fonts::sized(scale, 10));
    m_optionsLabel->setFont(HallFonts::chinese(scale, 10, QFont::Bold));
    m_buttonRow->setSpacing(scale.w(4));
    for (QPushButton* button : m_optionButtons) {
        button->setFixedSize(scale.w(17), scale.w(17));
        button->setFont(Fonts::sized(scale, 11, QFont::Bold));
    }
    // Item 1 of the body layout is the status row, added after the main row. Its last item is the
    // spacing added in build.
    auto* status = static_cast<QHBoxLayout*>(m_body->layout()->itemAt(1)->layout());
    // changeSize does not invalidate the layout that holds the spacer, so the row is invalidated
    // explicitly for the new width to take effect.
    if (QSpacerItem* tail = status->itemAt(status->count() - 1)->spacerItem())
        tail->changeSize(scale.w(180), 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    status->invalidate();

    // The bar's blue lines are at least 2 pixels thick. The bar's margins add that thickness so
    // the hints and buttons stay clear of the lines.
    const int thick = std::max(2, scale.h(3));
    m_bar->setStyleSheet(QStringLiteral("#hallBar{border-top:%1px solid %2;border-bottom:%1px solid %2;}")
                             .arg(thick)
                             .arg(Palette::Brand.name()));
    m_bar->layout()->setContentsMargins(scale.w(6), thick + scale.h(2), scale.w(6), thick + scale.h(2));
    m_bar->layout()->setSpacing(scale.w(10));
    m_hint->setFont(HallFonts::chinese(scale, 8));
    m_typeLine->setFont(HallFonts::chinese(scale, 8));
    for (QPushButton* button : {m_previous, m_next, m_submit}) {
        button->setFont(HallFonts::chinese(scale, 10));
        button->setFixedSize(scale.w(100), scale.h(30));
    }
    m_pictureBox->setFixedHeight(scale.h(PictureUnits));
}

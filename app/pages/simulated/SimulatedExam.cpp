/*
 * Runs the timed mock-exam screen on top of ExamProvider. build() creates the widgets once.
 * refresh() runs on every exam, settings and language change: it writes the texts, time, grid
 * count and picture, rebuilds the title, option rows and answer keys only when the current index
 * or question id changes, and recolours them every time. Clicks, grid cells, buttons and shortcuts
 * all go through chooseOption, confirm or ExamProvider::setCurrentIndex. The analysis and submit
 * dialogs are overlays held in QPointers, and at most one of each is open at a time.
 */
#include "SimulatedExam.h"

#include "AnalysisPanel.h"
#include "ConfirmPanel.h"
#include "DialogKeys.h"
#include "ExamLook.h"
#include "ExamNumberGrid.h"
#include "TitledBox.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonMember.h"
#include "model/JsonNumber.h"
#include "pages/exam/AnswerCommit.h"
#include "pages/exam/AnswerView.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/OptionBadge.h"
#include "pages/exam/OptionColors.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/QuestionTitle.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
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
#include <QSlider>
#include <QVBoxLayout>

namespace {
const QColor CurrentCell{0xC4, 0xEE, 0xE3}; // the current question while it is unanswered
const QColor SubmitGreen{0x30, 0xC3, 0x42};

// A missing or non-integer type gives 0. That matches neither 2 (which shows the confirm button)
// nor 3 (which uses the √/× keys).
int typeOf(const Json& question)
{
    return int(JsonNumber::integerOf(JsonText::memberOf(question, "type")).value_or(0));
}
} // namespace

SimulatedExam::SimulatedExam(AppContext& context, QWidget* parent) : TimedExamScreen(context, parent)
{
    setObjectName(QStringLiteral("simulatedExam"));
    // build() must come first, because the connections, applyScale and refresh all touch the
    // widgets it creates.
    build();

    ExamProvider* exam = m_context.providers->exam();
    connect(exam, &ExamProvider::changed, this, &SimulatedExam::refresh);
    connect(m_context.providers->settings(), &SettingsProvider::changed, this, [this] {
        // Fonts are reapplied to the existing rows because refresh rebuilds them only when the
        // shown question changes.
        applyFonts();
        refresh();
    });
    connect(m_context.providers->language(), &LanguageProvider::changed, this, [this] {
        // Clearing the key forces refresh to rebuild the question, so the type text from
        // ExamPage::examType follows the new language.
        m_shownKey.clear();
        refresh();
    });
    connect(m_context.scale, &Scale::changed, this, &SimulatedExam::applyScale);
    applyScale();

    startExam(ExamProvider::ModeAtOnce);
    refresh();
}

SimulatedExam::~SimulatedExam()
{
    // The dialog lies over the window, not inside this screen: it goes with it (submit, time-out, back).
    if (m_analysisDialog)
        m_analysisDialog->dismiss();
}

// Creates the widget tree once: the header, then a body holding the upper area, the button row and
// the picture box. Sizes and fonts are left to applyScale and applyFonts.
void SimulatedExam::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("simulatedBody"));
    ExamLook::fill(m_body, Palette::Surface);
    auto* body = new QVBoxLayout(m_body);
    layout->addWidget(m_body, 1);

    // 1. The upper area: the question box and the right column; empty while there is no question.
    auto* upperHolder = new QWidget(m_body);
    auto* holder = new QVBoxLayout(upperHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    body->addWidget(upperHolder, 1);
    m_upper = new QWidget(upperHolder);
    m_upper->setObjectName(QStringLiteral("upperArea"));
    holder->addWidget(m_upper);
    // The failed view shares the holder with m_upper. refresh hides m_upper when there is no
    // question and passes the same emptiness to refreshFailure.
    holder->addWidget(makeFailedView(upperHolder, QStringLiteral("simulatedFailed")), 1);
    auto* upper = new QHBoxLayout(m_upper);
    upper->setContentsMargins(0, 0, 0, 0);

    m_questionBox = new TitledBox(m_upper);
    m_questionBox->setObjectName(QStringLiteral("questionBox"));
    m_questionBox->setBorderColor(Palette::OptionBorder);
    auto* box = new QVBoxLayout(m_questionBox);
    upper->addWidget(m_questionBox, 1);

    m_scroll = new QScrollArea(m_questionBox);
    m_scroll->setObjectName(QStringLiteral("questionScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Created without a parent. setWidget at the end hands it to the scroll area, and
    // widgetResizable keeps it as wide as the viewport.
    m_column = new QWidget();
    ExamLook::fill(m_column, Palette::Surface);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QuestionTitle(m_column);
    m_title->setObjectName(QStringLiteral("questionTitle"));
    column->addWidget(m_title);
    m_options = new QVBoxLayout();
    column->addLayout(m_options);
    m_confirm = ExamLook::button(m_column, QStringLiteral("confirmButton"), Palette::Brand, Palette::OnBrand);
    connect(m_confirm, &QPushButton::clicked, this, &SimulatedExam::confirm);
    column->addSpacing(8);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    // The stretch keeps the title, options and confirm button packed at the top when a question is
    // short.
    column->addStretch(1);
    m_scroll->setWidget(m_column);
    box->addWidget(m_scroll, 1);

    auto* strip = new QHBoxLayout();
    m_prompt = ExamLook::label(m_questionBox, QStringLiteral("answerPrompt"), Palette::Text);
    strip->addWidget(m_prompt);
    // Filled by buildKeys with one badge per answer key of the current question.
    m_keyRow = new QHBoxLayout();
    strip->addLayout(m_keyRow);
    strip->addStretch(1);
    m_answerLine = ExamLook::label(m_questionBox, QStringLiteral("answerLine"), Palette::Brand);
    strip->addWidget(m_answerLine);
    box->addLayout(strip);

    m_side = new QWidget(m_upper);
    m_side->setObjectName(QStringLiteral("examSideColumn"));
    auto* side = new QVBoxLayout(m_side);
    side->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(m_side);
    m_grid = new ExamNumberGrid(
        [self = QPointer<SimulatedExam>(this)](int index) {
            if (!self)
                return ExamNumberGrid::CellColors{Palette::Surface, Palette::TextSecondary};
            // Kind 1 is the fill and kind 3 the number colour, which is how _felterColor reads
            // them.
            return ExamNumberGrid::CellColors{self->_felterColor(1, index), self->_felterColor(3, index)};
        },
        m_side);
    m_grid->setObjectName(QStringLiteral("questionGrid"));
    connect(m_grid, &ExamNumberGrid::cellClicked, this,
            [this](int index) { m_context.providers->exam()->setCurrentIndex(ExamProvider::MoveTo, index); });
    side->addWidget(m_grid);
    m_timeBox = new TitledBox(m_side);
    m_timeBox->setObjectName(QStringLiteral("remainingTimeBox"));
    auto* timeLayout = new QVBoxLayout(m_timeBox);
    m_time = ExamLook::label(m_timeBox, QStringLiteral("remainingTime"), Palette::Text);
    m_time->setAlignment(Qt::AlignCenter);
    timeLayout->addWidget(m_time);
    side->addWidget(m_timeBox);
    m_fontLabel = ExamLook::label(m_side, QStringLiteral("fontSizeLabel"), Palette::Text);
    side->addWidget(m_fontLabel);
    m_slider = new QSlider(Qt::Horizontal, m_side);
    m_slider->setObjectName(QStringLiteral("fontSizeSlider"));
    // With SliderSteps 10, the range 80..200 covers 8 to 20 points in tenths; for example, value
    // 145 stores font size 14.5.
    m_slider->setRange(8 * SliderSteps, 20 * SliderSteps);
    m_slider->setFocusPolicy(Qt::NoFocus); // the arrow keys move between questions
    m_slider->setCursor(Qt::PointingHandCursor);
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { m_context.providers->settings()->setFontSize(double(value) / SliderSteps); });
    side->addWidget(m_slider);
    side->addStretch(1);

    // 2. The three buttons, from the row's start.
    auto* buttons = new QHBoxLayout();
    m_submit = ExamLook::button(m_body, QStringLiteral("submitButton"), Palette::Surface, Palette::Text,
                                Palette::OptionBorder);
    m_next =
        ExamLook::button(m_body, QStringLiteral("nextButton"), Palette::Surface, Palette::Text, Palette::OptionBorder);
    m_previous = ExamLook::button(m_body, QStringLiteral("previousButton"), Palette::Surface, Palette::Text,
                                  Palette::OptionBorder);
    connect(m_submit, &QPushButton::clicked, this, &SimulatedExam::showSubmetExam);
    connect(m_next, &QPushButton::clicked, this,
            [this] { m_context.providers->exam()->setCurrentIndex(ExamProvider::MoveNext, 0); });
    connect(m_previous, &QPushButton::clicked, this,
            [this] { m_context.providers->exam()->setCurrentIndex(ExamProvider::MovePrevious, 0); });
    buttons->addWidget(m_submit);
    buttons->addWidget(m_next);
    buttons->addWidget(m_previous);
    buttons->addStretch(1);
    body->addLayout(buttons);

    // 3. The picture box.
    m_pictureBox = new TitledBox(m_body);
    m_pictureBox->setObjectName(QStringLiteral("pictureBox"));
    m_pictureBox->setBorderColor(Palette::OptionBorder);
    auto* pictureLayout = new QVBoxLayout(m_pictureBox);
    m_picture = new NetworkImage(m_pictureBox);
    m_picture->setObjectName(QStringLiteral("questionPicture"));
    m_picture->setFit(NetworkImage::Fit::Contain);
    pictureLayout->addWidget(m_picture, 0, Qt::AlignVCenter);
    body->addWidget(m_pictureBox);

    // The same keys wherever the focus is on this screen; an open dialog takes the keyboard itself.
    for (const int key : {int(Qt::Key_A), int(Qt::Key_B), int(Qt::Key_C), int(Qt::Key_D), int(Qt::Key_1),
                          int(Qt::Key_2), int(Qt::Key_3), int(Qt::Key_4), int(Qt::Key_Return), int(Qt::Key_Enter),
                          int(Qt::Key_Left), int(Qt::Key_Right)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The keys fire only while focus is on this screen or a child, which is why each dialog
        // hands focus back when it closes.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // key is captured by value, so each shortcut passes its own key.
        connect(shortcut, &QShortcut::activated, this, [this, key] { pressKey(key); });
    }
}

OptionRow* SimulatedExam::answerButton(const Json& option)
{
    // Rows belong to m_column and report their own key on click, so chooseOption gets the option
    // key, not the row's position.
    auto* row = new OptionRow(m_column);
    row->setFocusPolicy(Qt::NoFocus);
    row->setOption(JsonText::stringAt(option, "key"), JsonText::stringAt(option, "name"));
    connect(row, &QAbstractButton::clicked, this, [this, row] { chooseOption(row->key()); });
    return row;
}

void SimulatedExam::buildKeys()
{
    // Replaces the badges under the question. A true/false question (type 3) gets key A shown as √
    // and B shown as ×. Any other type gets one badge per testList element, labelled with its key.
    // A missing or non-array testList gives no badges.
    ExamLook::retire(m_keys);
    const Json& question = m_context.providers->exam()->currentQuestion();
    QList<QPair<QString, QString>> keys; // key, shown letter
    if (typeOf(question) == 3) {
        keys = {{QStringLiteral("A"), QStringLiteral("√")}, {QStringLiteral("B"), QStringLiteral("×")}};
    } else {
        const Json& options = JsonText::memberOf(question, "testList");
        if (options.is_array()) {
            for (const Json& option : options) {
                const QString key = JsonText::stringAt(option, "key");
                keys.append({key, key});
            }
        }
    }
    for (const auto& [key, letter] : keys) {
        auto* badge = new OptionBadge(OptionBadge::Shape::Square, m_questionBox);
        badge->setObjectName(QStringLiteral("answerKey") + key);
        // refreshLooks reads this property to colour each badge, because the shown letter can
        // differ from the key.
        badge->setProperty("optionKey", key);
        badge->setText(letter);
        badge->setCursor(Qt::PointingHandCursor);
        badge->setFocusPolicy(Qt::NoFocus);
        connect(badge, &QAbstractButton::clicked, this, [this, key] { chooseOption(key); });
        m_keyRow->addWidget(badge);
        m_keys.append(badge);
    }
}

void SimulatedExam::refresh()
{
    const ExamProvider* exam = m_context.providers->exam();
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    m_time->setText(exam->countDownText());
    m_timeBox->setTitle(texts.pick(QStringLiteral("ۋاقىت"), QStringLiteral("剩余时间")));
    m_fontLabel->setText(texts.pick(QStringLiteral("خەت چوڭ كىچىكلىكى"), QStringLiteral("字体大小")));
    m_submit->setText(texts.pick(QStringLiteral("تاپشۇرۇش"), QStringLiteral("交卷")));
    m_next->setText(texts.pick(QStringLiteral("كىيىنكى سۇئال"), QStringLiteral("下一题")));
    m_previous->setText(texts.pick(QStringLiteral("ئالدىنقى سۇئال"), QStringLiteral("上一题")));
    m_prompt->setText(texts.pick(QStringLiteral("توغرا جاۋاپنى تاللاڭ"), QStringLiteral("请选择正确答案")));
    m_confirm->setText(texts.pick(QStringLiteral("جەزىملەش"), QStringLiteral("确定")));
    // Rounds to the nearest slider step: 14.46 gives 144.6 + 0.5 = 145.1, which truncates to 145.
    const int sliderValue = int(m_context.providers->settings()->fontSize() * SliderSteps + 0.5);
    // Left alone while the handle is held down, so a setting change caused by the drag does not
    // move the handle under the user.
    if (m_slider->value() != sliderValue && !m_slider->isSliderDown()) {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(sliderValue);
    }
    m_grid->setCount(int(exam->details().size()));
    // Cell colours come from the callback rather than from stored state, so the viewport is
    // repainted on every refresh.
    m_grid->viewport()->update();

    const Json& question = exam->currentQuestion();
    m_upper->setVisible(!question.empty());
    refreshFailure(!question.empty());
    const QString image = JsonText::stringAt(question, "image");
    if (question.empty() || image.isEmpty()) {
        m_picture->setUrl(QString());
        m_picture->hide();
    } else {
        m_picture->show();
        // Set only when the address differs, so the same picture is not requested again on every
        // refresh.
        if (m_picture->url() != image)
            m_picture->setUrl(image);
    }
    if (question.empty()) {
        m_shownKey.clear();
        return;
    }
    const QString shown =
        QString::number(exam->current()) + u':' + ExamServices::idText(JsonText::memberOf(question, "id"));
    if (shown != m_shownKey) {
        m_shownKey = shown;
        showQuestion(question);
        // Scrolled only on a change, so a refresh caused by the timer or a choice does not move
        // the grid.
        m_grid->scrollToCell(exam->current());
    }
    // Runs on every refresh, because choices and commits change colours without changing the shown
    // key.
    refreshLooks(question);
}

// Rebuilds the title, option rows and answer keys, applies fonts to the new rows and scrolls back
// to the top. Colours are left to refreshLooks.
void SimulatedExam::showQuestion(const Json& question)
{
    const bool chinese = m_context.providers->language()->isChinese();
    m_title->setQuestion(ExamPage::examType(JsonText::memberOf(question, "type"), chinese),
                         JsonText::stringAt(question, "title"));
    ExamLook::retire(m_rows);
    const Json& options = JsonText::memberOf(question, "testList");
    if (options.is_array()) {
        for (size_t i = 0; i < options.size(); ++i) {
            OptionRow* row = answerButton(options[i]);
            // Rows are named by position (option0, option1, …) and follow the order of testList.
            row->setObjectName(QStringLiteral("option%1").arg(i));
            m_options->addWidget(row);
            m_rows.append(row);
        }
    }
    buildKeys();
    applyFonts();
    m_scroll->verticalScrollBar()->setValue(0);
}

void SimulatedExam::refreshLooks(const Json& question)
{
    AnswerCommit::paintRows(m_rows, question);
    for (OptionBadge* badge : m_keys) {
        const OptionColors::Look look = OptionColors::look(question, badge->property("optionKey").toString());
        badge->setColors(OptionColors::fill(look), OptionColors::border(look), OptionColors::letter(look));
    }
    const Json& selected = JsonText::memberOf(question, "selectList");
    // A work member equal to true marks the current question as committed.
    const bool committed = JsonText::memberOf(question, "work") == true;
    // Confirm appears only for type 2, while the selectList array is non-empty and nothing is
    // committed yet.
    m_confirm->setVisible(typeOf(question) == 2 && selected.is_array() && !selected.empty() && !committed);
    m_answerLine->setVisible(committed);
    if (committed) {
        m_answerLine->setText(answerLineText(question));
        // The line is brand-coloured when recordErrorFn() returns "answer" and Wrong-coloured
        // otherwise.
        const bool right = m_context.providers->exam()->recordErrorFn() == QLatin1String("answer");
        ExamLook::setTextColour(m_answerLine, right ? Palette::Brand : Palette::Wrong);
    }
}

QString SimulatedExam::answerLineText(const Json& question) const
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    // Reads as the localised label, the answer keys in parentheses, then the localised label and
    // the selected keys in parentheses. Both key lists come from AnswerView::keysOf.
    return texts.pick(QStringLiteral("توغرا جاۋاپ"), QStringLiteral("正确答案")) + QStringLiteral(" (") +
           AnswerView::keysOf(question, "answer") + QStringLiteral(") ") +
           texts.pick(QStringLiteral("سىزنىڭ تاللىغىنىڭىز"), QStringLiteral("你选的答案")) + QStringLiteral(" (") +
           AnswerView::keysOf(question, "selectList") + QStringLiteral(" )");
}

QColor SimulatedExam::_felterColor(int kind, int index) const
{
    const ExamProvider* exam = m_context.providers->exam();
    const std::vector<Json>& details = exam->details();
    const Json empty;
    // An index outside details uses an empty Json, which falls through to the unanswered colours.
    const Json& record = index >= 0 && index < int(details.size()) ? details[size_t(index)] : empty;
    // A committed record gets a Brand or Wrong fill, chosen by isAnswerRight, with OnBrand
    // numbers.
    if (record.is_object() && !record.empty() && JsonText::memberOf(record, "work") == true) {
        const QColor fill = ExamProvider::isAnswerRight(record) ? Palette::Brand : Palette::Wrong;
        return kind == 1 ? fill : Palette::OnBrand;
    }
    if (kind == 1)
        return index == exam->current() ? CurrentCell : Palette::Surface;
    // Any kind other than 1 gets the number colour, so kind 3 is not checked explicitly.
    return Palette::OptionBorder;
}

void SimulatedExam::chooseOption(const QString& key)
{
    if (m_context.providers->exam()->currentQuestion().empty())
        return;
    // When selectClick returns false, the analysis dialog opens.
    if (!m_context.providers->exam()->selectClick(key))
        showAnalysis();
}

void SimulatedExam::confirm()
{
    // As with a click, a false result from AnswerCommit::confirm opens the analysis dialog.
    if (!AnswerCommit::confirm(m_context, this))
        showAnalysis();
}

void SimulatedExam::showAnalysis()
{
    const Json& question = m_context.providers->exam()->currentQuestion();
    // Only one analysis dialog at a time; m_analysisDialog stays set until the overlay emits
    // closed.
    if (question.empty() || m_analysisDialog)
        return;
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    auto* panel = new AnalysisPanel(answerLineText(question), JsonText::stringAt(question, "analysis"),
                                    texts.pick(QStringLiteral("بىلدىم"), QStringLiteral("知道了")));
    const Scale* scale = m_context.scale;
    const double fontSize = m_context.providers->settings()->fontSize();
    // The title font is one point above the settings size and the body uses the size itself, so
    // the dialog follows the slider.
    panel->setMetrics(Fonts::sized(*scale, fontSize + 1), Fonts::sized(*scale, fontSize), scale->w(20), scale->h(36));
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    options.shadowRadius = 12;
    QPointer<AnalysisPanel> panelRef(panel);
    // The size is asked for on demand. Width comes from AnalysisPanel::WidthUnits and height from
    // heightForWidth, so the text fits. Once the panel is gone, the height is 0.
    options.panelSize = [scale, panelRef] {
        const int width = scale->w(AnalysisPanel::WidthUnits);
        return QSize(width, panelRef ? panelRef->heightForWidth(width) : 0);
    };
    m_analysisDialog = DialogOverlay::open(this, panel, options);
    DialogKeys::install(m_analysisDialog, panel->gotItButton());
    connect(panel->gotItButton(), &QPushButton::clicked, m_analysisDialog.data(), &DialogOverlay::dismiss);
    // Clearing the pointer lets showAnalysis open again, and taking focus back puts the screen's
    // shortcuts in range again.
    connect(m_analysisDialog.data(), &DialogOverlay::closed, this, [this] {
        m_analysisDialog = nullptr;
        setFocus(Qt::OtherFocusReason);
    });
}

void SimulatedExam::showSubmetExam()
{
    // A second call while the confirmation is open does nothing.
    if (m_submitDialog)
        return;
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    const QString text = texts.pick(QStringLiteral("تاپشۇرۇشنى جەزىملەشتۈرسىڭىز[تاپشۇرۇش]دىگەننى بىسىڭ"),
                                    QStringLiteral("确定要交卷请按【交卷】")) +
                         u'\n' +
                         texts.pick(QStringLiteral("داۋاملىق ئۈگەنمەكچى بولسىڭىز[داۋاملاشتۇرۇش]دىگەننى بىسىڭ"),
                                    QStringLiteral("继续考试的话请安【继续】"));
    auto* panel = new ConfirmPanel(
        texts.pick(QStringLiteral("تاپشۇرۇشنى جەزىملەشتۈرەمسىز"), QStringLiteral("确定交卷")), text,
        {{QStringLiteral("confirmSubmitButton"), texts.pick(QStringLiteral("تاپشۇرۇش"), QStringLiteral("交卷")),
          SubmitGreen, Palette::OnBrand},
         {QStringLiteral("continueButton"), texts.pick(QStringLiteral("داۋاملاشتۇرۇش"), QStringLiteral("继续")),
          Palette::Brand, Palette::OnBrand}});
    const Scale* scale = m_context.scale;
    // Unlike the analysis panel, these fonts are fixed point sizes and do not follow the settings
    // slider.
    panel->setMetrics(Fonts::sized(*scale, 15), Fonts::sized(*scale, 12), Fonts::sized(*scale, 13), scale->h(32),
                      std::min(scale->w(8), scale->h(8)), scale->w(100), scale->h(28));
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    options.shadowRadius = 8;
    // A fixed design size of 300×140 units, scaled, unlike the analysis panel's height, which is
    // measured.
    options.panelSize = [scale] { return QSize(scale->w(SubmitWidthUnits), scale->h(SubmitHeightUnits)); };
    m_submitDialog = DialogOverlay::open(this, panel, options);
    // Enter keeps the learner in the exam: submitting ends it for good, so it takes a deliberate click.
    DialogKeys::install(m_submitDialog, panel->button(1));
    // Button 0 is confirmSubmitButton, the first entry in the list. It dismisses the dialog, calls
    // submetExam, then routes to simulated_result.
    connect(panel->button(0), &QPushButton::clicked, this, [this] {
        if (m_submitDialog)
            m_submitDialog->dismiss();
        m_context.providers->exam()->submetExam();
        m_context.router->go(QStringLiteral("simulated_result"));
    });
    connect(panel->button(1), &QPushButton::clicked, m_submitDialog.data(), &DialogOverlay::dismiss);
    connect(m_submitDialog.data(), &DialogOverlay::closed, this, [this] {
        m_submitDialog = nullptr;
        setFocus(Qt::OtherFocusReason);
    });
}

void SimulatedExam::pressKey(int key)
{
    ExamProvider* exam = m_context.providers->exam();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Forward is the reading direction: right in Chinese, left in Uyghur.
        const bool forward = (key == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
        exam->setCurrentIndex(forward ? ExamProvider::MoveNext : ExamProvider::MovePrevious, 0);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter acts only when confirm is visible, so it does nothing on other types or once an
        // answer is committed.
        if (m_confirm->isVisible())
            confirm();
        return;
    }
    // Letters and digits map to the same index: Key_C gives 2, and Key_3 also gives 2.
    const int index = key >= Qt::Key_A && key <= Qt::Key_D ? key - Qt::Key_A : key - Qt::Key_1;
    if (typeOf(exam->currentQuestion()) == 3) {
        // On a true/false question only the first two keys act, as "A" and "B"; C, D, 3 and 4 are
        // ignored.
        if (index == 0 || index == 1)
            chooseOption(index == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        return;
    }
    const QString letter(QChar(u'A' + index));
    for (OptionRow* row : m_rows) {
        // A letter matches a row's key, and a digit matches its position. So C picks the row keyed
        // "C", and 3 picks the third row whatever its key. No match does nothing.
        if ((key >= Qt::Key_A && key <= Qt::Key_D && row->key() == letter) ||
            (key >= Qt::Key_1 && key <= Qt::Key_4 && m_rows.indexOf(row) == index)) {
            chooseOption(row->key());
            return;
        }
    }
}

// Derives every question size from the settings font size. The title's first font is 3 points
// smaller, rows are scale.h(8 + size) high, and badges use 0.8 of the size.
void SimulatedExam::applyFonts()
{
    const Scale& scale = *m_context.scale;
    const double fontSize = m_context.providers->settings()->fontSize();
    const QFont font = Fonts::sized(scale, fontSize);
    m_title->setFonts(Fonts::sized(scale, fontSize - 3), font);
    ExamLook::setTextColour(m_title->text(), Palette::Text);
    for (OptionRow* row : m_rows)
        row->setMetrics(scale.h(8 + fontSize), scale.w(5), font);
    m_confirm->setFont(font);
    const int confirmHeight = scale.h(fontSize + 16);
    m_confirm->setFixedSize(scale.w(120), confirmHeight);
    ExamLook::restyle(m_confirm, Palette::Brand, Palette::OnBrand, QColor(), 4);
    m_answerLine->setFont(Fonts::sized(scale, fontSize + 1));
    // Never below 12 pixels. For example, size 15 gives scale.h(8 + 12) = scale.h(20).
    const int key = std::max(12, scale.h(8 + fontSize * 0.8));
    for (OptionBadge* badge : m_keys) {
        badge->setFixedSize(key, key);
        badge->setFont(Fonts::sized(scale, fontSize * 0.8));
    }
}

// Sets every scale-dependent margin, spacing and fixed size, then applyFonts, because all fonts
// depend on the scale too.
void SimulatedExam::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_body->layout()->setContentsMargins(scale.w(10), scale.h(8), scale.w(10), scale.h(8));
    m_body->layout()->setSpacing(scale.h(8));
    m_upper->layout()->setSpacing(scale.w(10));
    m_questionBox->layout()->setContentsMargins(scale.w(10), scale.h(8), scale.w(10), scale.h(6));
    m_options->setSpacing(scale.h(OptionGapUnits));
    m_options->setContentsMargins(0, scale.h(OptionGapUnits), 0, 0);
    m_keyRow->setSpacing(scale.w(6));
    m_prompt->setFont(Fonts::sized(scale, 13));
    m_side->setFixedWidth(scale.w(ColumnUnits));
    m_side->layout()->setSpacing(scale.h(8));
    m_grid->setFixedHeight(scale.h(GridHeightUnits));
    m_grid->setGap(std::max(1, scale.w(2)));
    const QFont boxTitle = Fonts::sized(scale, 12, QFont::Bold);
    m_timeBox->setTitleFont(boxTitle);
    m_timeBox->setBorderColor(Palette::OptionBorder);
    m_timeBox->setFixedHeight(scale.h(TimeBoxUnits));
    // The top margin equals the title height, so the time sits below the box title. The 4- and
    // 2-pixel sides are not scaled.
    m_timeBox->layout()->setContentsMargins(4, m_timeBox->titleHeight(), 4, 2);
    QFont time = Fonts::sized(scale, 20, QFont::Bold);
    time.setFamily(QStringLiteral("ukijekran")); // the figures look the same in both languages
    m_time->setFont(time);
    m_fontLabel->setFont(Fonts::sized(scale, 12));
    for (QPushButton* button : {m_submit, m_next, m_previous}) {
        button->setFont(Fonts::sized(scale, 14));
        button->setFixedSize(scale.w(ButtonWidthUnits), scale.h(ButtonHeightUnits));
    }
    m_pictureBox->setFixedHeight(scale.h(PictureBoxUnits));
    m_pictureBox->layout()->setContentsMargins(scale.w(6), 0, scale.w(6), 0);
    m_picture->setFixedHeight(scale.h(PictureUnits));
    applyFonts();
}

/*
 * Builds and drives the practice screen for one subject and source: a header, a stacked question
 * area (loading ring, empty text, load-failure view, scrolling question column) and the kind 1
 * bottom bar. The exam provider holds the state. Its changed signal, and every settings or
 * language change, lead into refresh. Refresh picks the stacked page, rebuilds the question only
 * when its index-and-id key changes, and repaints the options. Option clicks, keys and the confirm
 * button go back to the provider, and a false result from it opens the answer dialog. The answer
 * dialog, the settings dialog and the answer sheet each open at most once at a time, guarded by
 * their pointers, which are cleared on close before focus returns to the page.
 */
#include "ExamPage.h"

#include "AnswerCommit.h"
#include "AnswerSheetGrid.h"
#include "AnswerView.h"
#include "ExamBottomBar.h"
#include "GlyphButton.h"
#include "OptionColors.h"
#include "OptionRow.h"
#include "PracticeSettingsPanel.h"
#include "QuestionReader.h"
#include "QuestionTitle.h"
#include "buttons/BrandButton.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonMember.h"
#include "model/JsonNumber.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "services/ExamServices.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/Scale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr double LoadingUnits = 44;
constexpr double EmptyPoints = 17;
constexpr double ReplayGlyphUnits = 18;
constexpr double ReplayPoints = 12;

// Turns on auto-fill and sets the Window role of a copy of the palette. Without auto-fill the
// colour would not be drawn behind the widget.
void fill(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}
} // namespace

// Shown when the provider has no current question and reports no failure. It is set once in build;
// applyTexts does not touch it.
const QString ExamPage::EmptyListText =
    QStringLiteral("ساقلىغانلىرىڭىز ياكى خاتالاشقان سۇئال يۇقكەن باشبەتكە قايتىپ سۇئال ئىشلەڭ");
// These are references onto AnswerCommit's strings, so the page and the commit logic show the same
// words.
const QString& ExamPage::MultipleChoiceTitle = AnswerCommit::MultipleChoiceTitle;
const QString& ExamPage::MultipleChoiceText = AnswerCommit::MultipleChoiceText;

// The order matters. The widgets come first, then the reader, which the first refresh and
// applyAudio stop. The data is requested last, once every connection is in place.
ExamPage::ExamPage(AppContext& context, const QString& suject, const QString& source, QWidget* parent)
    : QWidget(parent), m_context(context), m_suject(suject), m_source(source)
{
    setObjectName(QStringLiteral("examPage"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    // Must exist before anything can call refresh, because refresh stops it on the loading and
    // empty paths.
    m_reader = new QuestionReader(m_context.plugins, this);

    ExamProvider* exam = m_context.providers->exam();
    SettingsProvider* settings = m_context.providers->settings();
    connect(exam, &ExamProvider::changed, this, &ExamPage::refresh);
    // Nobody waits for the question records once the screen is gone: no background retries for it. The engine is
    // the context, so a program that ends (the engine going first) calls nothing.
    connect(this, &QObject::destroyed, exam, [exam] { exam->stopRetries(); });
    // A settings change can alter the font size and the audio switch, so both are reapplied before
    // the redraw.
    connect(settings, &SettingsProvider::changed, this, [this] {
        applyFonts();
        applyAudio();
        refresh();
    });
    connect(m_context.providers->language(), &LanguageProvider::changed, this, [this] {
        applyTexts();
        // Forgetting the shown key makes refresh rebuild the question, so the type label and
        // option texts come back in the new language.
        m_shownKey.clear();
        refresh();
    });
    connect(m_context.scale, &Scale::changed, this, &ExamPage::applyScale);
    // applyScale ends with applyFonts, so the first layout already uses the stored font size.
    applyScale();
    applyTexts();
    applyAudio();
    // Keys pressed on the page's buttons come here first (see eventFilter).
    qApp->installEventFilter(this);
    // Runs after every connection is made, so any changed notification the request emits reaches a
    // complete page.
    _getData();
}

// m_sheet is cleared as soon as the sheet reports closed, but m_sheetOnScreen is not. A sheet
// still sliding away is therefore deleted here too. Deleting a null pointer does nothing.
ExamPage::~ExamPage()
{
    // The sheet lies over the window, not inside this page, and draws from this page: it goes with it.
    delete m_sheetOnScreen.data();
}

// The order of the stacked pages matters: index 0 must stay the loading box, because refresh
// selects it by index and the other pages by widget. The question column holds, top to bottom:
// replay row, title, options, confirm gap, confirm, picture gap, picture and a closing stretch.
void ExamPage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("examBody"));
    fill(m_body, Palette::Surface);
    auto* body = new QVBoxLayout(m_body);
    body->setSpacing(0);
    layout->addWidget(m_body, 1);

    auto* area = new QWidget(m_body);
    area->setObjectName(QStringLiteral("questionArea"));
    m_area = new QStackedLayout(area);
    body->addWidget(area, 1);

    auto* loadingBox = new QWidget(area);
    auto* loadingLayout = new QVBoxLayout(loadingBox);
    m_loading = new ProgressRing(loadingBox);
    m_loading->setObjectName(QStringLiteral("examLoading"));
    m_loading->setIndeterminate(true);
    loadingLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    // Index 0, the page refresh shows while the provider is loading.
    m_area->addWidget(loadingBox);

    m_empty = new QLabel(EmptyListText, area);
    m_empty->setObjectName(QStringLiteral("examEmptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setTextFormat(Qt::PlainText);
    QPalette emptyColours = m_empty->palette();
    emptyColours.setColor(QPalette::WindowText, Palette::TextSecondary);
    m_empty->setPalette(emptyColours);
    m_area->addWidget(m_empty);

    // The question's record could not be fetched: the failure line and a retry, not an empty screen.
    m_failed = new LoadFailedView(m_context, area);
    m_failed->setObjectName(QStringLiteral("examFailed"));
    // The retry goes through the provider. The page learns the outcome only through the provider's
    // changed signal and refresh.
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] { m_context.providers->exam()->retryDetails(); });
    m_area->addWidget(m_failed);

    m_scroll = new QScrollArea(area);
    m_scroll->setObjectName(QStringLiteral("questionScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the arrow keys move between questions, not the scroll bar
    // Created without a parent; setWidget further down hands it to the scroll area.
    m_column = new QWidget();
    m_column->setObjectName(QStringLiteral("questionColumn"));
    fill(m_column, Palette::Surface);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The replay control sits above the question at the end of the line (the left in Uyghur).
    auto* tools = new QHBoxLayout();
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch(1);
    m_replay = new GlyphButton(LineGlyph::Kind::Speaker, Palette::Brand, Qt::Horizontal, m_column);
    m_replay->setObjectName(QStringLiteral("replayButton"));
    connect(m_replay, &QAbstractButton::clicked, this, &ExamPage::readAloud);
    tools->addWidget(m_replay);
    column->addLayout(tools);
    m_title = new QuestionTitle(m_column);
    m_title->setObjectName(QStringLiteral("questionTitle"));
    column->addWidget(m_title);
    // showQuestion adds and deletes rows here; applyScale sets its spacing and top margin.
    m_options = new QVBoxLayout();
    column->addLayout(m_options);

    m_confirm = new BrandButton(QString(), m_column);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirm, &QPushButton::clicked, this, &ExamPage::confirm);
    // Both gaps start at zero height; applyScale gives them their scaled fixed heights.
    m_confirmGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_confirmGap);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    m_pictureGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_pictureGap);

    m_picture = new NetworkImage(m_column);
    m_picture->setObjectName(QStringLiteral("questionPicture"));
    m_picture->setFit(NetworkImage::Fit::Contain);
    // Refitting on every state change lets the box take the picture's real proportions once it is
    // ready.
    connect(m_picture, &NetworkImage::stateChanged, this, &ExamPage::fitPicture);
    // The box follows the room the column has, also when the window changes size.
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_picture, 0, Qt::AlignLeading);
    column->addStretch(1);
    m_scroll->setWidget(m_column);
    m_area->addWidget(m_scroll);

    // bottom() builds the bar without a parent; reparenting keeps this bar inside the page, unlike
    // the kind 2 bar, which goes into the sheet.
    m_bottom = bottom(1);
    m_bottom->setParent(m_body);
    body->addWidget(m_bottom);
}

void ExamPage::_getData()
{
    ExamProvider* exam = m_context.providers->exam();
    // The mode is set before the request so the fetch runs under it.
    exam->setExamMode(ExamProvider::ModeAtOnce);
    exam->getDataExam(m_suject, m_source);
}

// Maps the question's numeric type to a label in Chinese or Uyghur. A missing, non-integer or
// unknown type (anything but 1, 2 or 3) becomes 0 and yields an empty label, which the title
// receives as it is.
QString ExamPage::examType(const Json& type, bool chinese)
{
    switch (JsonNumber::integerOf(type).value_or(0)) {
    case 1:
        return chinese ? QStringLiteral("单选题") : QStringLiteral("تاق تاللاش");
    case 2:
        return chinese ? QStringLiteral("多选题") : QStringLiteral("كۆپ تاللاش");
    case 3:
        return chinese ? QStringLiteral("判断题") : QStringLiteral("ھۆكۈم قىلىش");
    default:
        break;
    }
    return {};
}

// part 1 selects the fill colour; any other value, for example 2, selects the border. The look is
// read from the current question on each call, so nothing is cached.
QColor ExamPage::_containerWorkKey(const QString& key, int part) const
{
    const OptionColors::Look look = OptionColors::look(m_context.providers->exam()->currentQuestion(), key);
    return part == 1 ? OptionColors::fill(look) : OptionColors::border(look);
}

QColor ExamPage::_darkTextKey(const QString& key) const
{
    return OptionColors::letter(OptionColors::look(m_context.providers->exam()->currentQuestion(), key));
}

QColor ExamPage::_textWorkKey(const QString& key) const
{
    return OptionColors::text(OptionColors::look(m_context.providers->exam()->currentQuestion(), key));
}

// The page is the receiver of all three connections, so they end when the page is destroyed even
// if a kind 2 bar is still on screen.
ExamBottomBar* ExamPage::bottom(int kind)
{
    auto* bar = new ExamBottomBar(m_context, kind);
    // The bar of the answer sheet may outlive the page while the sheet slides away: the page is the context.
    connect(bar, &ExamBottomBar::answerRequested, this, &ExamPage::showAnswer);
    connect(bar, &ExamBottomBar::settingsRequested, this, &ExamPage::showSetting);
    connect(bar, &ExamBottomBar::answerSheetRequested, this, &ExamPage::showExamNumSheet);
    return bar;
}

QList<OptionRow*> ExamPage::optionRows() const
{
    // Returns a copy of the list; changing it does not add or remove rows.
    return m_rows;
}

DialogOverlay* ExamPage::answerDialog() const
{
    return m_answerDialog;
}

DialogOverlay* ExamPage::settingsDialog() const
{
    return m_settingsDialog;
}

BottomSheet* ExamPage::answerSheet() const
{
    return m_sheet;
}

AnswerSheetGrid* ExamPage::answerSheetGrid() const
{
    return m_grid;
}

// Names the visible stacked page. Anything other than the scroll, failure or empty page, in
// practice the loading box, reads as "loading".
QString ExamPage::questionAreaState() const
{
    if (m_area->currentWidget() == m_scroll)
        return QStringLiteral("question");
    if (m_area->currentWidget() == m_failed)
        return QStringLiteral("failed");
    return m_area->currentWidget() == m_empty ? QStringLiteral("empty") : QStringLiteral("loading");
}

// Has three outcomes. While loading: the ring shows and reading stops. With no current question:
// the failure view or the empty text shows, and the key is forgotten so the next question is
// rebuilt. Otherwise: the question shows, rebuilt only when its key changed.
void ExamPage::refresh()
{
    const ExamProvider* exam = m_context.providers->exam();
    if (exam->loading()) {
        m_area->setCurrentIndex(0);
        m_reader->stop();
        return;
    }
    const Json& question = exam->currentQuestion();
    if (question.empty()) {
        // The reason is set on every empty refresh: NotStored when the provider served from its
        // cache, Unreachable otherwise.
        m_failed->setReason(exam->servedFromCache() ? LoadFailedView::Reason::NotStored
                                                    : LoadFailedView::Reason::Unreachable);
        m_area->setCurrentWidget(exam->detailsFailed() ? static_cast<QWidget*>(m_failed) : m_empty);
        m_shownKey.clear();
        m_readPending = false;
        m_reader->stop();
        return;
    }
    m_area->setCurrentWidget(m_scroll);
    // The index is joined to the id text. Index 3 with id text 42 gives "3:42". The same question
    // at another index, or another question at the same index, counts as new.
    const QString key =
        QString::number(exam->current()) + u':' + ExamServices::idText(JsonText::memberOf(question, "id"));
    if (key != m_shownKey) {
        m_shownKey = key;
        showQuestion(question);
        // Moving on ends the reading of the question left; the new one is read once the screen shows it.
        m_reader->stop();
        // A new question is marked for reading only while audio is on; readWhenShown reads it once
        // the page is visible.
        m_readPending = m_audio;
    }
    readWhenShown();
    // Repainted on every refresh, because the selection and the answered state change while the
    // key stays the same.
    refreshLooks(question);
}

// Option rows are reused. Rows beyond the count are deleted from the end, missing rows are created
// with the current metrics, and every row then gets its key and text. When testList is not an
// array the count is 0 and every row is deleted.
void ExamPage::showQuestion(const Json& question)
{
    const bool chinese = m_context.providers->language()->isChinese();
    m_title->setQuestion(examType(JsonText::memberOf(question, "type"), chinese),
                         JsonText::displayTextAt(question, "title"));

    const Json& options = JsonText::memberOf(question, "testList");
    const int count = options.is_array() ? int(options.size()) : 0;
    while (m_rows.size() > count)
        delete m_rows.takeLast();
    const Scale& scale = *m_context.scale;
    const double fontSize = m_context.providers->settings()->fontSize();
    while (m_rows.size() < count) {
        auto* row = new OptionRow(m_column);
        row->setObjectName(QStringLiteral("option%1").arg(m_rows.size()));
        row->setMetrics(scale.h(10 + fontSize), scale.w(10), Fonts::sized(scale, fontSize));
        // The lambda reads row->key() at click time, so a reused row chooses the option it shows
        // now.
        connect(row, &QAbstractButton::clicked, this, [this, row] { chooseOption(row->key()); });
        m_options->addWidget(row);
        m_rows.append(row);
    }
    for (int i = 0; i < count; ++i)
        m_rows.at(i)->setOption(JsonText::stringAt(options[size_t(i)], "key"),
                                JsonText::displayTextAt(options[size_t(i)], "name"));

    const QString image = JsonText::stringAt(question, "image");
    // An empty address hides the picture. A non-empty one is assigned only when it differs, so the
    // same picture is not set again.
    m_picture->setVisible(!image.isEmpty());
    if (!image.isEmpty() && m_picture->url() != image)
        m_picture->setUrl(image);
    fitPicture();
    // Each new question starts scrolled to the top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ExamPage::refreshLooks(const Json& question)
{
    AnswerCommit::paintRows(m_rows, question);
    const Json& selected = JsonText::memberOf(question, "selectList");
    // The confirm button is needed only for type 2 with a non-empty selection array whose work
    // member is not true. Type 2 with selectList ["A"] and no work shows it; once work is true it
    // hides.
    const bool open = JsonNumber::integerOf(JsonText::memberOf(question, "type")) == 2 && selected.is_array() &&
                      !selected.empty() && JsonText::memberOf(question, "work") != true;
    // A focused confirm button that goes away hands the keyboard back to the page, not to the next button.
    if (!open && m_confirm->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_confirm->setVisible(open);
    m_confirm->setText(m_context.providers->language()->isChinese() ? QStringLiteral("确定")
                                                                    : QStringLiteral("جەزىملەش"));
}

void ExamPage::chooseOption(const QString& key)
{
    // A false result from the provider opens the answer dialog.
    if (!m_context.providers->exam()->selectClick(key))
        showAnswer();
}

void ExamPage::confirm()
{
    // The QPointer guard means a call made after the page is destroyed gets the origin instead of
    // touching a dead page.
    const auto place = [page = QPointer<ExamPage>(this)](const QSize& size) {
        return page ? page->noticePlace(size) : QPoint(0, 0);
    };
    if (!AnswerCommit::confirm(m_context, this, place))
        showAnswer();
}

// Does nothing while loading or without a question. Clearing the pending flag keeps readWhenShown
// from reading the same question again.
void ExamPage::readAloud()
{
    const ExamProvider* exam = m_context.providers->exam();
    const Json& question = exam->currentQuestion();
    if (exam->loading() || question.empty())
        return;
    m_readPending = false;
    m_reader->read(question, exam->lang());
}

// Called from refresh and from showEvent, so a pending read starts with whichever event comes
// last.
void ExamPage::readWhenShown()
{
    // A question opened while the screen was hidden, or just before its list reloads, waits for both.
    if (m_readPending && m_audio && isVisible())
        readAloud();
}

void ExamPage::applyAudio()
{
    // The replay button's visibility is updated on every call. The reader state changes only when
    // the switch actually flips, and turning audio off drops a pending read.
    const bool on = m_context.providers->settings()->examAudio();
    // A focused control that goes away hands the keyboard back to the page.
    if (!on && m_replay->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_replay->setVisible(on);
    if (on == m_audio)
        return;
    m_audio = on;
    if (!on) {
        m_readPending = false;
        m_reader->stop();
    }
}

// Coordinates are window coordinates. Example: with the lowest part ending at y 400, a gap of 10,
// the bar top at 600 and a notice 80 high, y is min(410, 510) = 410. If the options end at 540
// instead, y is min(550, 510) = 510, just above the bar. The notice is centred on the scroll area.
QPoint ExamPage::noticePlace(const QSize& size) const
{
    // Below the question, its options and the confirm button (and the picture), so that the learner can still
    // read what to choose; where that room is too small, just above the bottom bar.
    QWidget* window = this->window();
    const int gap = m_context.scale->h(OptionGapUnits);
    int below = m_title->mapTo(window, QPoint(0, m_title->height())).y();
    for (const QWidget* part : std::initializer_list<const QWidget*>{m_confirm, m_picture}) {
        if (part->isVisible())
            below = std::max(below, part->mapTo(window, QPoint(0, part->height())).y());
    }
    for (const OptionRow* row : optionRows())
        below = std::max(below, row->mapTo(window, QPoint(0, row->height())).y());
    const int barTop = m_bottom->mapTo(window, QPoint(0, 0)).y();
    const int y = std::min(below + gap, barTop - gap - size.height());
    const int middle = m_scroll->mapTo(window, QPoint(m_scroll->width() / 2, 0)).x();
    return {middle - size.width() / 2, y};
}

// Only the replay button's label, tooltip and accessible name follow the language here; the
// confirm text is set in refreshLooks.
void ExamPage::applyTexts()
{
    const bool chinese = m_context.providers->language()->isChinese();
    m_replay->setLabel(chinese ? QStringLiteral("重新朗读") : QStringLiteral("قايتا ئوقۇش"));
    const QString description = chinese ? QStringLiteral("再读一遍题目") : QStringLiteral("سۇئالنى قايتا ئوقۇپ بىرىش");
    m_replay->setToolTip(description);
    m_replay->setAccessibleName(description);
}

// Returns early while a dialog is open or with no question. The panel size is computed on demand:
// the scaled answer width, and the view's height for that width, or 0 once the view is gone. The
// view's third argument is true only when the provider's recordErrorFn is "answer".
void ExamPage::showAnswer()
{
    const ExamProvider* exam = m_context.providers->exam();
    const Json& question = exam->currentQuestion();
    if (question.empty() || m_answerDialog)
        return;
    auto* view = new AnswerView(m_context, question, exam->recordErrorFn() == QLatin1String("answer"));
    const Scale* scale = m_context.scale;
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    options.shadowRadius = 12;
    QPointer<AnswerView> viewRef(view);
    options.panelSize = [scale, viewRef] {
        const int width = scale->w(AnswerView::WidthUnits);
        return QSize(width, viewRef ? viewRef->heightForWidth(width) : 0);
    };
    m_answerDialog = DialogOverlay::open(this, view, options);
    connect(view, &AnswerView::closeRequested, m_answerDialog.data(), &DialogOverlay::dismiss);
    // Clearing the pointer lets the next showAnswer open a new dialog even before the old overlay
    // is deleted.
    connect(m_answerDialog.data(), &DialogOverlay::closed, this, [this] {
        m_answerDialog = nullptr; // deleted a moment later
        restoreFocus();
    });
}

// The panel's size is the whole window, or an empty size once the window is gone.
void ExamPage::showSetting()
{
    if (m_settingsDialog)
        return;
    auto* panel = new PracticeSettingsPanel(m_context);
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    // The panel covers the window and places its card itself (near the lower left corner).
    QWidget* window = this->window();
    QPointer<QWidget> windowRef(window);
    options.panelSize = [windowRef] { return windowRef ? windowRef->size() : QSize(); };
    m_settingsDialog = DialogOverlay::open(this, panel, options);
    connect(panel, &PracticeSettingsPanel::outsideClicked, m_settingsDialog.data(), &DialogOverlay::dismiss);
    connect(m_settingsDialog.data(), &DialogOverlay::closed, this, [this] {
        m_settingsDialog = nullptr;
        restoreFocus();
    });
}

// The sheet holds a kind 2 bar, a gap, a 1-pixel divider and the answer grid. Cell colours come
// from this page through a guarded callback. A cell click moves the provider to that index, and
// the provider's changed signal resizes and repaints the grid. m_sheetOnScreen keeps the sheet
// reachable for the destructor after m_sheet is cleared.
void ExamPage::showExamNumSheet()
{
    if (m_sheet)
        return;
    ExamProvider* exam = m_context.providers->exam();
    const Scale& scale = *m_context.scale;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("answerSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(scale.w(8), scale.h(6), scale.w(8), 0);
    column->setSpacing(0);
    column->addWidget(bottom(2));
    column->addSpacing(scale.h(8));
    auto* divider = new QWidget(content);
    fill(divider, Palette::Divider);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* grid = new AnswerSheetGrid(
        [self = QPointer<ExamPage>(this)](int i, bool hovered) {
            // The sheet may still be sliding away when this page is gone.
            if (!self)
                return AnswerSheetGrid::CellColors{Palette::SheetOpen, Palette::Surface, Palette::TextSecondary};
            return AnswerSheetGrid::CellColors{self->_examNumBgColor(i, hovered), self->_examNumBorderColor(i),
                                               self->_examNumTextColor(i, hovered)};
        },
        content);
    // Cell spacing is at least 3 pixels and the border at least 1 pixel, however small the scale.
    grid->setMetrics(std::max(3, scale.w(6)), std::max(1.0, scale.hf(SheetBorderUnits)));
    grid->setCount(int(exam->details().size()));
    connect(grid, &AnswerSheetGrid::cellClicked, exam,
            [exam](int i) { exam->setCurrentIndex(ExamProvider::MoveTo, i); });
    // The sheet follows every notification of the engine.
    connect(exam, &ExamProvider::changed, grid, [grid, exam] {
        grid->setCount(int(exam->details().size()));
        grid->viewport()->update();
    });
    column->addWidget(grid, 1);
    m_grid = grid;

    m_sheet = BottomSheet::open(this, content, scale.h(SheetHeightUnits));
    m_sheetOnScreen = m_sheet;
    connect(m_sheet.data(), &BottomSheet::closed, this, [this] {
        // It slides away and is deleted by itself; a new one may open meanwhile.
        m_sheet = nullptr;
        m_grid = nullptr;
        restoreFocus();
    });
    // The grid opens scrolled to the question on screen.
    grid->scrollToCell(exam->current());
}

// Example: with five states, i = 7 gives nullopt, the same as a question with no stored answer.
std::optional<bool> ExamPage::answered(int i) const
{
    const QList<std::optional<bool>>& states = m_context.providers->exam()->numList();
    // Beyond the end of the states (before they were read for the first time): not answered.
    return i >= 0 && i < states.size() ? states.at(i) : std::nullopt;
}

// Hover wins. Otherwise: no answer gives the open colour, true gives the right colour, false gives
// the wrong colour.
QColor ExamPage::_examNumBgColor(int i, bool hovered) const
{
    if (hovered)
        return Palette::SheetHover;
    const std::optional<bool> state = answered(i);
    if (!state)
        return Palette::SheetOpen;
    return *state ? Palette::SheetRight : Palette::SheetWrong;
}

// Only the cell of the current question gets a coloured border. answered() returns an optional, so
// the test checks whether an answer exists: a wrong answer (false) also counts as answered.
QColor ExamPage::_examNumBorderColor(int i) const
{
    if (i != m_context.providers->exam()->current())
        return Palette::Surface;
    return answered(i) ? Palette::SheetCurrentAnswered : Palette::SheetCurrentOpen;
}

QColor ExamPage::_examNumTextColor(int i, bool hovered) const
{
    if (hovered)
        return Qt::black;
    // The same presence test as the border: right and wrong answers both get the on-brand text.
    return answered(i) ? Palette::OnBrand : Palette::TextSecondary;
}

// The title's first font is 4 points smaller than the body font. With a font size 18 that gives
// 14, and option rows scale.h(28) high.
void ExamPage::applyFonts()
{
    const Scale& scale = *m_context.scale;
    const double fontSize = m_context.providers->settings()->fontSize();
    const QFont font = Fonts::sized(scale, fontSize);
    m_title->setFonts(Fonts::sized(scale, fontSize - 4), font);
    for (OptionRow* row : m_rows)
        row->setMetrics(scale.h(10 + fontSize), scale.w(10), font);
    m_confirm->setFont(font);
}

// Sets every size that depends on the scale, then the fonts.
void ExamPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_body->layout()->setContentsMargins(scale.w(14), scale.h(10), scale.w(14), scale.h(4));
    m_options->setSpacing(scale.h(OptionGapUnits));
    m_options->setContentsMargins(0, scale.h(OptionGapUnits), 0, 0);
    m_confirmGap->changeSize(0, scale.h(OptionGapUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_pictureGap->changeSize(0, scale.h(PictureGapUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_column->layout()->invalidate();
    m_confirm->setFixedSize(scale.w(ConfirmWidthUnits), scale.h(ConfirmHeightUnits));
    fitPicture();
    // The ring is the smaller of the scaled width and height, with a line a tenth of it and never
    // under 3 pixels: a ring of 40 gets 4, a ring of 20 gets 3.
    const int ring = std::min(scale.w(LoadingUnits), scale.h(LoadingUnits));
    m_loading->setFixedSize(ring, ring);
    m_loading->setLineWidth(std::max(3, ring / 10));
    m_empty->setFont(Fonts::sized(scale, EmptyPoints));
    m_empty->setContentsMargins(scale.w(40), 0, scale.w(40), 0);
    m_replay->setMetrics(std::min(scale.w(ReplayGlyphUnits), scale.h(ReplayGlyphUnits)), scale.w(4),
                         Fonts::sized(scale, ReplayPoints));
    applyFonts();
}

void ExamPage::fitPicture()
{
    // 150 design units high; as wide as the picture's proportions ask, but never wider than the column. Until the
    // picture has told its proportions the box is square. Worked out again whenever the height, the picture or
    // the room changes, so a picture that arrives from the cache before the page is laid out, or a larger window,
    // never leaves it at a stale size.
    const int height = m_context.scale->h(PictureHeightUnits);
    const QImage image = m_picture->image();
    int width = height;
    // Example: a box 150 high and a ready picture of 400 by 200 give a width of 300. In a viewport
    // 240 wide the box becomes 240 by lround(240 × 150 / 300) = 120.
    if (m_picture->state() == NetworkImage::State::Ready && !image.isNull() && image.height() > 0)
        width = int(std::lround(double(height) * image.width() / image.height()));
    const int room = m_scroll->viewport()->width();
    if (room > 0 && width > room) {
        // Narrower than asked: the height shrinks with the width, so the proportions stay.
        m_picture->setFixedSize(room, std::max(1, int(std::lround(double(room) * height / std::max(width, 1)))));
        return;
    }
    m_picture->setFixedSize(width, height);
}

// Serves two installs: the application filter for keys and the viewport filter for resizes. Only
// key presses on widgets inside the page, not the page itself, are taken over; a handled key is
// consumed, anything else passes on.
bool ExamPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitPicture();
    // The screen's keys act the same wherever the focus is on it: a focused button may show its focus ring, but
    // the arrow keys, the digits, the letters and Enter stay the screen's. Dialogs and the sheet lie outside the
    // page and keep their own keys.
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExamPage::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

// Keys with Ctrl, Alt or Meta pass through untouched. The arrows and Enter are consumed even
// without a question. On Enter the replay button reads when it has focus; otherwise the confirm
// button acts if shown. A to D pick the option whose key matches, the last match winning; 1 to 4
// pick by position. Example: 3 picks the third option; a letter no option has returns false.
bool ExamPage::handleKey(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    ExamProvider* exam = m_context.providers->exam();
    const Json& question = exam->currentQuestion();
    const int key = event->key();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Forward is the reading direction: right in Chinese, left in Uyghur.
        const bool forward = (key == Qt::Key_Right) != rtl;
        exam->setCurrentIndex(forward ? ExamProvider::MoveNext : ExamProvider::MovePrevious, 0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_replay->hasFocus())
            readAloud();
        else if (m_confirm->isVisible())
            confirm();
        return true;
    }
    const Json& options = JsonText::memberOf(question, "testList");
    if (!options.is_array() || options.empty())
        return false;
    int index = -1;
    if (key >= Qt::Key_A && key <= Qt::Key_D) {
        const QString letter(QChar(u'A' + (key - Qt::Key_A)));
        for (size_t i = 0; i < options.size(); ++i) {
            if (JsonText::stringAt(options[i], "key") == letter)
                index = int(i);
        }
    } else if (key >= Qt::Key_1 && key <= Qt::Key_4) {
        index = key - Qt::Key_1;
    }
    if (index >= 0 && index < int(options.size())) {
        chooseOption(JsonText::stringAt(options[size_t(index)], "key"));
        return true;
    }
    return false;
}

void ExamPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Taking focus on show lets the page's keys work at once. A question opened while the page was
    // hidden is read now.
    setFocus(Qt::OtherFocusReason);
    readWhenShown();
}

void ExamPage::hideEvent(QHideEvent* event)
{
    // Leaving the screen (or the window going away) ends the reading.
    QWidget::hideEvent(event);
    m_reader->stop();
}

void ExamPage::restoreFocus()
{
    // Used when a dialog or the sheet closes, so the page's keys work again without a click.
    setFocus(Qt::OtherFocusReason);
}

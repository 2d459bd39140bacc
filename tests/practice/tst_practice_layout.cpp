// The small layout places of the practice screens and the licence-type dialog, in both languages and at two window
// sizes, against the sample backend: the multiple-choice notice, the bottom bar's button group, the answer sheet's
// last row and its true/false keys, the scroll bars of the lists, the licence cards under their section titles and
// the tooltip of a shortened licence name. The test content is described in PracticeContent.h.
#include "PracticeContent.h"
#include "PracticeHarness.h"
#include "ScrollBarParts.h"

#include "main/MyApp.h"
#include "pages/exam/AnswerSheetGrid.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionBadge.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/QuestionTitle.h"
#include "pages/navigation/CarTypeCell.h"
#include "pages/navigation/CarTypeDialog.h"
#include "panels/TitleDivider.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Palette.h"
#include "widgets/ScrollFade.h"
#include "widgets/SlimScrollBars.h"
#include "widgets/Toast.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;
using kelvatra::test::scrollBarPart;

namespace {
const QSize DesignWindow(920, 654);
const QSize LargeWindow(1300, 925);

QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// The box around the pixels of `image` within `inner` that are `colour` (give or take a little antialiasing).
QRect inkBox(const QImage& image, const QRect& inner, const QColor& colour)
{
    QRect box;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

class TestPracticeLayout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_content;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;

    // The practice screen on the first `count` questions, at question `current` + 1, no automatic next.
    ExamPage* openExam(const QString& lang, int count, int current, const QSize& window = DesignWindow)
    {
        return openPractice(*m_app, *m_backend, lang, questionIds(lang, count), current, false, window);
    }

    ExamProvider* engine() const { return m_app->context().providers->exam(); }

    // Opens the answer sheet and waits until it stands still.
    static AnswerSheetGrid* openSheet(ExamPage* exam)
    {
        click(exam->bottomBar()->counter());
        if (!QTest::qWaitFor([exam] { return exam->answerSheet() && exam->answerSheetGrid(); }))
            return nullptr;
        QTest::qWait(BottomSheet::AnimationMs + 100);
        return exam->answerSheetGrid();
    }

    static void addLanguagesAndSizes()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QSize>("window");
        QTest::newRow("Chinese") << "zh" << DesignWindow;
        QTest::newRow("Uyghur") << "uy" << DesignWindow;
        QTest::newRow("Chinese, larger window") << "zh" << LargeWindow;
        QTest::newRow("Uyghur, larger window") << "uy" << LargeWindow;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_backend = startBackend(m_content.path(), 400, &error, 8); // ten licence types: the dialog scrolls
        QVERIFY2(m_backend, qPrintable(error));
    }

    void init() { QVERIFY((m_app = freshHarness(*m_backend))); }

    void cleanup() { m_app.reset(); }

    // The notice after a single option of a multiple choice covers none of the question, its options or the
    // confirm button, and keeps room inside on both ends, the glyph's side included; twice, the second time after
    // the first has been replaced.
    void multipleChoiceNoticeLeavesTheQuestionReadable_data() { addLanguagesAndSizes(); }

    void multipleChoiceNoticeLeavesTheQuestionReadable()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, window);
        ExamPage* exam = openExam(lang, 100, MultipleChoice - 1, window);
        QVERIFY(exam);
        click(exam->optionRows().first());
        for (int time = 0; time < 2; ++time) {
            QTRY_VERIFY(exam->confirmButton()->isVisible());
            click(exam->confirmButton());
            Toast* toast = Toast::current(exam);
            QVERIFY(toast);
            QVERIFY(toast->isVisible());
            const QRect notice = inWindow(toast);
            QVERIFY(QRect(QPoint(0, 0), exam->window()->size()).contains(notice));
            QList<QWidget*> readable{exam->questionTitle(), exam->confirmButton()};
            for (OptionRow* row : exam->optionRows())
                readable.append(row);
            for (QWidget* part : readable) {
                QVERIFY2(!notice.intersects(inWindow(part)),
                         qPrintable(QStringLiteral("the notice at %1,%2 (%3x%4) covers %5")
                                        .arg(notice.x())
                                        .arg(notice.y())
                                        .arg(notice.width())
                                        .arg(notice.height())
                                        .arg(part->objectName())));
            }

            // Room inside: the glyph stands clear of the start edge (where the red accent is), the text clear of
            // the end edge, and each text has the width it needs.
            QWidget* glyph = nullptr;
            for (QWidget* child : toast->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!qobject_cast<QLabel*>(child))
                    glyph = child;
            }
            QVERIFY(glyph);
            const bool rtl = toast->layoutDirection() == Qt::RightToLeft;
            QCOMPARE(rtl, lang == QLatin1String("uy"));
            const int start = (rtl ? toast->width() - glyph->geometry().right() - 1 : glyph->x()) - Toast::AccentWidth;
            QVERIFY2(start >= glyph->width() / 2, qPrintable(QStringLiteral("glyph %1 px from the accent").arg(start)));
            for (QLabel* label : toast->findChildren<QLabel*>()) {
                const int needed = label->fontMetrics().horizontalAdvance(label->text().trimmed());
                QVERIFY2(label->width() >= needed, qPrintable(label->objectName()));
                const int end = rtl ? label->x() : toast->width() - label->geometry().right() - 1;
                QVERIFY2(std::abs(end - start) <= 2,
                         qPrintable(QStringLiteral("%1 px inside at the start, %2 at the end").arg(start).arg(end)));
            }
            exam->window()->resize(time == 0 ? window + QSize(80, 60) : window);
            QTest::qWait(50);
        }
    }

    // The group of next / previous / show answer stands still while the counter and the tallies grow, is as tall as
    // it wants (the bar's divider does not touch it: one thin border) and is the same in both languages.
    void navigationGroupStandsStill_data() { addLanguagesAndSizes(); }

    void navigationGroupStandsStill()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, window);
        ExamPage* exam = openExam(lang, 400, 0, window);
        QVERIFY(exam);
        ExamBottomBar* bar = exam->bottomBar();
        auto* group = bar->findChild<QWidget*>(QStringLiteral("examNavigation"));
        QVERIFY(group);
        const QRect first = inWindow(group);
        const QSize wanted = group->sizeHint();

        // A wrong answer (the wrong tally appears) and the last question (the counter at its widest).
        click(exam->optionRows().first());
        QTRY_COMPARE(bar->wrongCounter()->text(), QStringLiteral("1"));
        engine()->setCurrentIndex(4, 399);
        QTRY_COMPARE(bar->counter()->text(), QStringLiteral("400/400"));
        // Once the bar has made room for the wider counter, the group is where it was.
        QTRY_VERIFY(bar->counter()->width() >= bar->counter()->sizeHint().width());
        QCOMPARE(inWindow(group), first);

        QCOMPARE(group->size(), wanted);
        // A gap of the bar's own white above and below the group, then its one-pixel border.
        const QImage picture = bar->grab().toImage();
        const int x = group->geometry().center().x();
        const QRect g = group->geometry();
        QVERIFY(g.top() >= 2);
        QVERIFY(g.bottom() <= bar->height() - 2);
        QCOMPARE(QColor(picture.pixel(x, g.top() - 1)), QColor(Palette::Surface.rgb()));
        QCOMPARE(QColor(picture.pixel(x, g.bottom() + 1)), QColor(Palette::Surface.rgb()));
        QVERIFY(QColor(picture.pixel(x, g.top())) != QColor(Palette::Surface.rgb()));
        QCOMPARE(QColor(picture.pixel(x, g.top() + 1)), QColor(Palette::Surface.rgb()));

        // The other language: the same group, the same size.
        m_app->context().providers->language()->setLocale(lang == QLatin1String("zh") ? QStringLiteral("uz")
                                                                                      : QStringLiteral("zh"));
        QTRY_COMPARE(group->size(), wanted);
        QCOMPARE(bar->grab().toImage().pixel(group->geometry().center().x(), group->geometry().top() - 1),
                 Palette::Surface.rgb());
    }

    // The answer sheet shows whole rows only: as it opens on the first question, scrolled row by row, at its end
    // and opened on the last question, whose row is there whole; inside the window, twice, at both window sizes
    // and for lists of several lengths.
    void answerSheetShowsWholeRows_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("count");
        QTest::newRow("126 questions, Chinese") << "zh" << DesignWindow << 126;
        QTest::newRow("126 questions, Uyghur") << "uy" << DesignWindow << 126;
        QTest::newRow("400 questions, Uyghur, larger window") << "uy" << LargeWindow << 400;
        QTest::newRow("126 questions, Chinese, larger window") << "zh" << LargeWindow << 126;
    }

    void answerSheetShowsWholeRows()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, window);
        QFETCH(int, count);
        ExamPage* exam = openExam(lang, count, 0, window);
        QVERIFY(exam);
        // Every cell in view is whole; the last one too, when `last` asks for it.
        const auto wholeRows = [count](AnswerSheetGrid* grid, const QString& when, bool last) {
            const QRect view = grid->viewport()->rect();
            for (int i = 0; i < count; ++i) {
                const QRect cell = grid->cellRect(i);
                if ((cell.intersects(view) || (last && i == count - 1)) && !view.contains(cell))
                    return QStringLiteral("%1: cell %2 at %3..%4 in a view of %5")
                        .arg(when)
                        .arg(i + 1)
                        .arg(cell.top())
                        .arg(cell.bottom())
                        .arg(view.height());
            }
            return QString();
        };
        for (int time = 0; time < 2; ++time) {
            AnswerSheetGrid* grid = openSheet(exam);
            QVERIFY(grid);
            const QRect shown = inWindow(grid->viewport());
            QVERIFY2(shown.bottom() < exam->window()->height(),
                     qPrintable(QStringLiteral("viewport ends at %1").arg(shown.bottom())));
            QScrollBar* bar = grid->verticalScrollBar();
            QVERIFY(bar->maximum() > 0); // the lists are longer than the view
            QString fault = wholeRows(grid, QStringLiteral("opened"), false);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            while (bar->value() < bar->maximum()) {
                bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                fault = wholeRows(grid, QStringLiteral("scrolled to %1").arg(bar->value()), false);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            fault = wholeRows(grid, QStringLiteral("at the end"), true);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            exam->answerSheet()->dismiss();
            QTRY_VERIFY(!exam->answerSheet());
            // The second time on the last question: the sheet opens with it in view.
            engine()->setCurrentIndex(4, count - 1);
            QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("%1/%1").arg(count));
            if (time == 0) {
                grid = openSheet(exam);
                QVERIFY(grid);
                fault = wholeRows(grid, QStringLiteral("opened on the last question"), true);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                exam->answerSheet()->dismiss();
                QTRY_VERIFY(!exam->answerSheet());
                engine()->setCurrentIndex(4, 0);
                QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("%1/1").arg(count));
            }
        }
    }

    // The true/false keys at the head of the answer sheet show × and √ about half as large as the key.
    void trueFalseKeysAreLegible_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("key");
        QTest::newRow("× Chinese") << "zh" << 0;
        QTest::newRow("√ Chinese") << "zh" << 1;
        QTest::newRow("× Uyghur") << "uy" << 0;
        QTest::newRow("√ Uyghur") << "uy" << 1;
    }

    void trueFalseKeysAreLegible()
    {
        QFETCH(QString, lang);
        QFETCH(int, key);
        ExamPage* exam = openExam(lang, 100, TrueFalse - 1);
        QVERIFY(exam);
        QVERIFY(openSheet(exam));
        ExamBottomBar* head = exam->answerSheet()->findChild<ExamBottomBar*>();
        QVERIFY(head);
        QCOMPARE(head->answerKeys().size(), 2);
        OptionBadge* badge = head->answerKeys().at(key);
        QCOMPARE(badge->text(), key == 0 ? QStringLiteral("×") : QStringLiteral("√"));
        const QImage picture = badge->grab().toImage();
        const int side = std::min(badge->width(), badge->height());
        const int border = std::max(3, side / 8); // leave the key's own outline out
        const QRect inner = badge->rect().adjusted(border, border, -border, -border);
        const QRect ink = inkBox(picture, inner, badge->letterColor());
        QVERIFY2(ink.width() >= side * 0.4 && ink.height() >= side * 0.4,
                 qPrintable(QStringLiteral("mark %1x%2 in a key of %3").arg(ink.width()).arg(ink.height()).arg(side)));
    }

    // The category, ranking and answer-sheet lists scroll in slim bars of the palette, without arrow buttons.
    void listsHaveSlimScrollBars_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("categories") << "cateScroll";
        QTest::newRow("ranking") << "historyScroll";
        QTest::newRow("answer sheet") << "answerSheetGrid";
    }

    void listsHaveSlimScrollBars()
    {
        QFETCH(QString, list);
        QAbstractScrollArea* area = nullptr;
        if (list == QLatin1String("answerSheetGrid")) {
            ExamPage* exam = openExam(QStringLiteral("zh"), 400, 0);
            QVERIFY(exam);
            area = openSheet(exam);
        } else {
            storeLearner(*m_backend, QStringLiteral("zh"), 1, false);
            m_app->start();
            m_app->router().go(list == QLatin1String("cateScroll") ? QStringLiteral("cate")
                                                                   : QStringLiteral("ranking"));
            QTRY_VERIFY((area = m_app->window()->findChild<QAbstractScrollArea*>(list)));
        }
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // However long the list is: a bar of some length over a range.
        bar->setRange(0, 1000);
        bar->setPageStep(100);
        bar->resize(bar->sizeHint().width(), 300);
        QVERIFY2(bar->sizeHint().width() <= SlimScrollBars::Width,
                 qPrintable(QString::number(bar->sizeHint().width())));
        QVERIFY(scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).isEmpty());
        QVERIFY(scrollBarPart(bar, QStyle::SC_ScrollBarSubLine).isEmpty());
        const QRect handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        QVERIFY(!handle.isEmpty());
        QCOMPARE(QColor(bar->grab().toImage().pixel(handle.center())), QColor(Palette::ScrollHandle.rgb()));
    }

    // Scrolled, the licence cards stop short of their section title (a fade, then a gap), in both grids and both
    // languages, and at two window sizes.
    void licenceCardsStopBelowTheirTitle_data() { addLanguagesAndSizes(); }

    void licenceCardsStopBelowTheirTitle()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, window);
        storeLearner(*m_backend, lang, 1, false);
        m_app->start(window);
        DialogOverlay* overlay = CarTypeDialog::open(m_app->context(), m_app->window());
        auto* dialog = qobject_cast<CarTypeDialog*>(overlay->panel());
        QVERIFY(dialog);
        QTRY_VERIFY(!overlay->isAnimating());
        QTRY_VERIFY(!dialog->carCells().isEmpty());
        const QList<TitleDivider*> titles = dialog->findChildren<TitleDivider*>();
        QCOMPARE(titles.size(), 2);
        for (const char* name : {"carRegion", "licenseRegion"}) {
            auto* region = dialog->findChild<QScrollArea*>(QLatin1String(name));
            QVERIFY(region);
            TitleDivider* title = titles.at(QByteArray(name) == "carRegion" ? 0 : 1);
            QScrollBar* bar = region->verticalScrollBar();
            if (QByteArray(name) == "licenseRegion" && bar->maximum() == 0)
                continue; // the test content's few qualifications fit
            QVERIFY2(bar->maximum() > 0, name);
            for (int value : {bar->maximum() / 2, bar->maximum()}) {
                bar->setValue(value);
                const int titleBottom = title->mapTo(dialog, QPoint(0, title->height())).y();
                const QRect view(region->viewport()->mapTo(dialog, QPoint(0, 0)), region->viewport()->size());
                for (CarTypeCell* cell : region->widget()->findChildren<CarTypeCell*>()) {
                    const QRect card(cell->mapTo(dialog, QPoint(0, 0)), cell->size());
                    const QRect shown = card & view;
                    if (shown.isEmpty())
                        continue;
                    QVERIFY2(shown.top() >= titleBottom + 4,
                             qPrintable(QStringLiteral("%1 card at %2 under a title ending at %3")
                                            .arg(QLatin1String(name))
                                            .arg(shown.top())
                                            .arg(titleBottom)));
                }
                // Cards cut at the top edge fade out there.
                bool fadeOnTop = false;
                for (ScrollFade* fade : region->findChildren<ScrollFade*>())
                    fadeOnTop |= fade->isVisible() && fade->y() == 0;
                QVERIFY(fadeOnTop);
            }
        }
    }

    // A licence name drawn shortened has the whole name as its tooltip; one drawn whole has none. The tooltip
    // follows a new title and a resize.
    void shortenedLicenceNameHasTooltip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short name") << "C1 小型汽车" << 150 << false;
        QTest::newRow("two lines") << "危险品运输资格证" << 120 << false;
        QTest::newRow("long Chinese name") << "危险品运输资格证危险品运输资格证危险品运输资格证" << 120 << true;
        QTest::newRow("long Uyghur name")
            << "خەتەرلىك بۇيۇملارنى توشۇش كەسپىي لاياقەت گۇۋاھنامىسى ۋە باشقىلار" << 120 << true;
        QTest::newRow("one long word") << "Konteynerliqyukmashinisiüchünguwahnamimisal" << 120 << true;
    }

    void shortenedLicenceNameHasTooltip()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(bool, shortened);
        CarTypeCell cell{LicenceTypeRecord{}};
        cell.resize(width, width);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        cell.setMetrics(QSize(width * 3 / 4, width / 2), 3);
        cell.setTitle(title);
        QCOMPARE(cell.toolTip(), shortened ? title : QString());
        // Wide enough for everything: no tooltip any more; narrow again: back.
        cell.resize(width * 8, width);
        QCOMPARE(cell.toolTip(), QString());
        cell.resize(width, width);
        QCOMPARE(cell.toolTip(), shortened ? title : QString());
        cell.setTitle(QStringLiteral("C1"));
        QCOMPARE(cell.toolTip(), QString());
    }
};

QTEST_MAIN(TestPracticeLayout)
#include "tst_practice_layout.moc"

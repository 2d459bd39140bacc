// The shared look every screen builds on: the blue button and its states, the scrolling list box and its slim
// scroll bars. Drawn on the offscreen platform and checked pixel by pixel against the palette roles.

#include "ScrollBarParts.h"

#include "buttons/BrandButton.h"
#include "widgets/ListBox.h"
#include "widgets/Palette.h"
#include "widgets/SlimScrollBars.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using kelvatra::test::scrollBarPart;

namespace {
const QColor Backdrop(0xFF, 0x00, 0xFF); // shows where a widget paints nothing

// As RGB, so a colour made by lighter() or darker() compares equal to the same pixel.
QColor pixel(const QImage& image, QPoint at)
{
    return QColor(image.pixel(at));
}

QColor rgb(const QColor& colour)
{
    return QColor(colour.rgb());
}

} // namespace

class TestSharedLook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;

    QWidget* window()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_window->setAutoFillBackground(true);
        QPalette backdrop = m_window->palette();
        backdrop.setColor(QPalette::Window, Backdrop);
        m_window->setPalette(backdrop);
        return m_window.get();
    }

    void showAndActivate()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    // Each state in its palette role: the fill in the middle, and the ring along the edge while focused.
    void brandButtonDrawsEachState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("edge");
        QTest::newRow("at rest") << "rest" << Palette::Brand << Palette::Brand;
        QTest::newRow("under the mouse") << "hover" << Palette::BrandHover << Palette::BrandHover;
        QTest::newRow("held down") << "pressed" << Palette::BrandPressed << Palette::BrandPressed;
        QTest::newRow("keyboard focus") << "focus" << Palette::Brand << Palette::BrandFocus;
        QTest::newRow("cannot be pressed") << "disabled" << Palette::BrandDisabled << Palette::BrandDisabled;
    }

    void brandButtonDrawsEachState()
    {
        QFETCH(QString, state);
        QFETCH(QColor, fill);
        QFETCH(QColor, edge);
        QWidget* host = window();
        auto* other = new QLabel(QStringLiteral("x"), host); // somewhere else for the focus to be
        other->setFocusPolicy(Qt::StrongFocus);
        auto* button = new BrandButton(QString(), host); // no text: nothing but the fill in the middle
        button->setGeometry(20, 20, 160, 40);
        button->setRadius(0);
        showAndActivate();
        other->setFocus();
        if (state == QLatin1String("hover")) {
            QTest::mouseMove(button, QPoint(80, 20));
            QTRY_VERIFY(button->underMouse());
        } else if (state == QLatin1String("pressed")) {
            button->setDown(true);
        } else if (state == QLatin1String("focus")) {
            button->setFocus();
            QTRY_VERIFY(button->hasFocus());
        } else if (state == QLatin1String("disabled")) {
            button->setEnabled(false);
        }
        const QImage image = button->grab().toImage();
        QCOMPARE(pixel(image, QPoint(80, 20)), rgb(fill));
        QCOMPARE(pixel(image, QPoint(0, 20)), rgb(edge));
        QCOMPARE(pixel(image, QPoint(80, 0)), rgb(edge));
    }

    // The measures a screen gives it are kept (the style sheet is rebuilt), and the text stays readable.
    void brandButtonKeepsItsMeasures()
    {
        QWidget* host = window();
        auto* button = new BrandButton(QStringLiteral("确定"), host);
        button->setRadius(20);
        button->setSidePadding(30);
        button->setRadius(20);
        QCOMPARE(button->radius(), 20);
        QVERIFY(button->styleSheet().contains(QLatin1String("border-radius: 20px")));
        QVERIFY(button->styleSheet().contains(QLatin1String("padding: 0 30px")));
        button->setSidePadding(std::nullopt);
        QVERIFY(!button->styleSheet().contains(QLatin1String("padding")));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        button->adjustSize();
        showAndActivate();
        // White letters on the blue: some pixel of the middle row is the text colour.
        const QImage image = button->grab().toImage();
        bool text = false;
        for (int x = 0; x < image.width() && !text; ++x) {
            for (int y = 0; y < image.height() && !text; ++y)
                text = pixel(image, QPoint(x, y)) == Palette::OnBrand;
        }
        QVERIFY(text);
    }

    // A long list scrolls in a slim bar with no arrow buttons, its handle in the palette's grey, darker under the
    // mouse; a short one shows none. Both grounds, and after a resize.
    void listBoxScrollsWithSlimBars_data()
    {
        QTest::addColumn<int>("ground");
        QTest::addColumn<QColor>("between");
        QTest::newRow("white") << int(ListBox::Ground::White) << Palette::Surface;
        QTest::newRow("clear") << int(ListBox::Ground::Clear) << Backdrop;
    }

    void listBoxScrollsWithSlimBars()
    {
        QFETCH(int, ground);
        QFETCH(QColor, between);
        QWidget* host = window();
        auto* list =
            new ListBox(QStringLiteral("testScroll"), QStringLiteral("testRows"), ListBox::Ground(ground), host);
        list->setGeometry(0, 0, 300, 200);
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("testRows")));
        for (int i = 0; i < 3; ++i) {
            auto* row = new QWidget(list->widget());
            row->setFixedHeight(20);
            list->rows()->insertWidget(list->rowCount(), row);
        }
        QCOMPARE(list->rowCount(), 3);
        showAndActivate();
        QTRY_VERIFY(!list->verticalScrollBar()->isVisible()); // a short list shows no bar
        QCOMPARE(pixel(m_window->grab().toImage(), QPoint(150, 150)), between);

        for (int i = 0; i < 30; ++i) {
            auto* row = new QWidget(list->widget());
            row->setFixedHeight(20);
            list->rows()->insertWidget(list->rowCount(), row);
        }
        for (const QSize size : {QSize(300, 200), QSize(360, 260)}) {
            list->resize(size);
            QScrollBar* bar = list->verticalScrollBar();
            QTRY_VERIFY(bar->isVisible());
            QVERIFY2(bar->width() <= SlimScrollBars::Width, qPrintable(QString::number(bar->width())));
            QVERIFY(!list->horizontalScrollBar()->isVisible());
            QVERIFY(scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).height() <= 0);
            QVERIFY(scrollBarPart(bar, QStyle::SC_ScrollBarSubLine).height() <= 0);
            const QRect handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
            QVERIFY(handle.height() >= 24);
            const QPoint middle = handle.center();
            QCOMPARE(pixel(bar->grab().toImage(), middle), rgb(Palette::ScrollHandle));
            QTest::mouseMove(bar, middle);
            QTRY_COMPARE(pixel(bar->grab().toImage(), middle), rgb(Palette::ScrollHandleHover));
            QTest::mouseMove(m_window.get(), QPoint(5, 5));
            QTRY_COMPARE(pixel(bar->grab().toImage(), middle), rgb(Palette::ScrollHandle));
            // The track below the handle is clear: what is behind the list shows through.
            const QPoint track(bar->width() / 2, bar->height() - 2);
            QVERIFY(!handle.contains(track));
            QCOMPARE(pixel(m_window->grab().toImage(), bar->mapTo(m_window.get(), track)), Backdrop);
        }
    }
};

QTEST_MAIN(TestSharedLook)
#include "tst_shared_look.moc"

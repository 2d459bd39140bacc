// The shared pieces: the section title, the QR column, the dialog overlay every dialog uses, and the
// network-image widget with its disk cache (pictures from the sample backend over HTTPS on loopback).

#include "BackendProcess.h"
#include "ShellTestSupport.h"

#include "panels/RighetQrCode.h"
#include "panels/TitleDivider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "services/HttpsManager.h"
#include "services/StoreKeys.h"
#include "widgets/AboveDialogs.h"
#include "widgets/BottomSheet.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/NetworkImageLoader.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using kelvatra::test::BackendProcess;
using namespace shell_test;

namespace {
const QColor Backdrop(0xFF, 0x00, 0xFF); // shows where a widget paints nothing

// A panel of a fixed size with two buttons, for the overlay.
QWidget* makePanel()
{
    // The panel is created without a parent and passed straight to DialogOverlay::open or
    // BottomSheet::open. The tests never delete it themselves.
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("testPanel"));
    // The distinct green fill is what dialogGrowsFromNothingInTheMiddle looks for at the window
    // centre, where it compares against this palette colour.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0xA0, 0x60));
    panel->setPalette(palette);
    // Two buttons sit side by side, spanning 10 to 90 and 100 to 180 across. Tests find them by
    // object name as separate focus, default and click targets.
    auto* first = new QPushButton(QStringLiteral("one"), panel);
    first->setObjectName(QStringLiteral("first"));
    first->setGeometry(10, 10, 80, 30);
    auto* second = new QPushButton(QStringLiteral("two"), panel);
    second->setObjectName(QStringLiteral("second"));
    second->setGeometry(100, 10, 80, 30);
    return panel;
}

// The panel size is given as a callable, so the lambda captures the size by value and returns it
// on every call. closeOnEscape keeps whatever default Options gives it.
DialogOverlay::Options sized(QSize size, bool closeOnOutsideClick)
{
    DialogOverlay::Options options;
    options.closeOnOutsideClick = closeOnOutsideClick;
    options.panelSize = [size] { return size; };
    return options;
}

// A dialog or a bottom sheet over `window` showing the test panel; `content` is where the keyboard stays.
ModalLayer* openModal(const QString& kind, QWidget* window, QWidget** content)
{
    // Any kind other than "dialog" falls through to a bottom sheet, so the data rows only ever
    // pass "dialog" or "sheet".
    if (kind == QLatin1String("dialog")) {
        // The dialog is 300 by 200 and closes on outside clicks, which the outside-click rows of
        // modalLayersKeepTheSameRules rely on.
        DialogOverlay* dialog = DialogOverlay::open(window, makePanel(), sized({300, 200}, true));
        *content = dialog->panel();
        // Both kinds come back as ModalLayer, so one test body can drive the barrier, keys and
        // size rules of either.
        return dialog;
    }
    BottomSheet* sheet = BottomSheet::open(window, makePanel(), 200);
    *content = sheet->sheet();
    return sheet;
}
} // namespace

// The sample backend is started once for the whole suite. Each test gets a fresh storage
// directory, a reset backend and an empty picture memory, and builds its widgets on one lazily
// made window that cleanup destroys.
class TestPanels : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase and reset before every test. It serves the home data and the
    // pictures, and tests ask it to delay or fail particular requests.
    BackendProcess m_backend;
    // A new temporary directory for each test; Storage is opened on it, and the picture disk cache
    // is checked to live under it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only the QR column test builds a whole shell. cleanup resets it before the window and the
    // storage go.
    std::unique_ptr<ShellRoot> m_app;
    std::unique_ptr<QWidget> m_window;
    // Picture addresses taken from the home reply in initTestCase, at least two of them. Index 0
    // is the one loaded and cached, and index 1 the one never loaded beforehand in
    // picturesLoadOverHttpsAndStayOnDisk.
    QList<QString> m_qrImages;

    // A plain top-level window for the test (one per test).
    QWidget* plainWindow()
    {
        // Later calls within the same test reuse this window, so every widget a test adds shares
        // one parent. cleanup resets the pointer, so the next test gets a new window.
        if (m_window)
            return m_window.get();
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        // Showing the window and waiting for exposure before returning means grabs and synthetic
        // clicks land on a mapped window. The wait's result is ignored.
        m_window->show();
        (void)QTest::qWaitForWindowExposed(m_window.get());
        return m_window.get();
    }

    // Builds a NetworkImage on the shared window at (10,10) with the given size, filled with
    // Backdrop so unpainted pixels can be spotted, then starts loading the URL.
    NetworkImage* image(const QString& url, QSize size)
    {
        auto* picture = new NetworkImage(plainWindow());
        picture->setGeometry(QRect(QPoint(10, 10), size));
        QPalette palette = picture->palette();
        palette.setColor(QPalette::Window, Backdrop);
        picture->setPalette(palette);
        picture->show();
        // Loading starts here. Callers then poll state() until it reaches Ready or Failed.
        picture->setUrl(url);
        return picture;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If the backend cannot start, the whole suite stops with the backend's own error text.
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Points the HTTPS client at the backend's base address, auth value and CA file. The
        // shell's requests and the picture loads then go to the loopback server.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
        // The home reply is read directly, before any widget exists, only to learn the QR picture
        // addresses the NetworkImage tests load.
        const auto reply = m_backend.api("GET", QStringLiteral("home?lang=1"));
        const auto home = JsonText::parse(reply.body);
        QVERIFY(home);
        // Each entry under data.qr_code contributes its image string, in reply order.
        for (const Json& entry : (*home)["data"]["qr_code"])
            m_qrImages << JsonText::toQString(entry["image"].get<std::string>());
        QVERIFY(m_qrImages.size() >= 2);
    }

    void init()
    {
        // Storage is reopened on a fresh directory for each test, so stored data and the disk
        // copies of pictures never carry over between tests.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Storage::open(m_dir->path()));
        // Called before every test, since earlier tests ask the backend for a delayed home reply
        // or failing pictures.
        QVERIFY(m_backend.reset());
        // Clearing the in-memory pictures makes each test load from disk or from the network
        // rather than from memory.
        NetworkImageLoader::instance()->clearMemory();
    }

    void cleanup()
    {
        // The order matters. The shell and the window go first, taking their dialogs with them.
        // The wait then confirms every overlay is gone, and only then is Storage closed and its
        // directory removed.
        m_app.reset();
        m_window.reset();
        // Overlays can outlive dismiss until the event loop runs (the closing tests wait on a
        // QPointer for this), so the list is polled rather than read once.
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        Storage::close();
        m_dir.reset();
    }

    // --- TitleDivider

    void titleDividerMarkStandsOnTheLeadingSide_data()
    {
        // The layout direction travels through the data as an int and is cast back to
        // Qt::LayoutDirection in the test.
        QTest::addColumn<int>("direction");
        QTest::newRow("left to right") << int(Qt::LeftToRight);
        QTest::newRow("right to left") << int(Qt::RightToLeft);
    }

    void titleDividerMarkStandsOnTheLeadingSide()
    {
        QFETCH(int, direction);
        Scale scale;
        AppContext context;
        context.scale = &scale;
        // A right-to-left title with a space of 5 above it. The height check and the probe at y=2
        // below both show the 5 sits above the text.
        TitleDivider divider(context, QStringLiteral("پىراۋا تۈرى"), 5);
        divider.setLayoutDirection(Qt::LayoutDirection(direction));
        divider.resize(600, divider.sizeHint().height());
        // The expected font is the bold 17-unit font from Fonts, resolved against the divider's
        // own font, so its height matches what the divider measures.
        const QFontMetrics metrics(divider.font().resolve(Fonts::sized(scale, 17, QFont::Bold)));
        // For example, a font 20 pixels high gives a hint of 25.
        QCOMPARE(divider.sizeHint().height(), 5 + metrics.height());

        QPalette palette = divider.palette();
        palette.setColor(QPalette::Window, Backdrop);
        divider.setPalette(palette);
        const QImage picture = divider.grab().toImage();
        // The middle of the text line below the gap: with a 20-pixel font, y is 5 + 10 = 15.
        const int y = 5 + metrics.height() / 2;
        // On the 600-wide divider the probes fall at x=43 and x = 600 - 1 - 43 = 556, mirror
        // images of each other.
        const int leading = 40 + 3;            // inside the 6-unit mark, 40 units from the edge
        const int trailing = 600 - 1 - 40 - 3; // the same distance from the other edge
        const bool rtl = direction == int(Qt::RightToLeft);
        // Left to right, the mark is at x=43 and x=556 is bare. Right to left swaps them, so the
        // brand colour is at 556.
        QCOMPARE(picture.pixelColor(rtl ? trailing : leading, y), Palette::Brand);
        QCOMPARE(picture.pixelColor(rtl ? leading : trailing, y), Backdrop);
        QCOMPARE(picture.pixelColor(rtl ? trailing : leading, 2), Backdrop); // the space above
    }

    // --- RighetQrCode

    void qrColumnFollowsHomeDataAndLanguage()
    {
        // A car entry with id 1 is written to Storage under the car key before the shell is
        // created.
        Json car = Json::object();
        car["id"] = 1;
        car["name"] = "C1";
        Storage::setData(StoreKeys::Car, car);
        // Asks the backend to hold back the home reply, so the checks below see the column before
        // any home data arrives.
        QVERIFY(m_backend.setFault(QStringLiteral("home"), QStringLiteral("delay"), 800, 1));
        m_app = std::make_unique<ShellRoot>();
        auto* column = new RighetQrCode(m_app->context(), m_app->root());
        column->setGeometry(0, 0, 210, 600);
        column->show();
        // The column keeps the 210 width it was given, and the first picture is 120 by 120.
        QCOMPARE(column->width(), 210);
        QCOMPARE(column->picture(0)->size(), QSize(120, 120));

        // Before the home data: both places are kept, with empty frames and no text.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(column->titleLabel(i)->text().isEmpty());
            QVERIFY(column->contentLabel(i)->text().isEmpty());
            QCOMPARE(column->picture(i)->state(), NetworkImage::State::Empty);
        }
        // Waits up to ten seconds, long enough for the held-back home reply.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->providers()->home()->hasHomeData(), 10000);
        const QList<QrCodeItemModel> entries = m_app->providers()->home()->qrCodeList();
        QVERIFY(entries.size() >= 2);
        // At first the labels show the uy fields of the first two entries. Each picture takes its
        // entry's image address and must finish loading.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(column->titleLabel(i)->text(), entries.at(i).uyTitle.value());
            QCOMPARE(column->contentLabel(i)->text(), entries.at(i).uyContent.value());
            QCOMPARE(column->picture(i)->url(), entries.at(i).image.value());
            QTRY_COMPARE_WITH_TIMEOUT(column->picture(i)->state(), NetworkImage::State::Ready, 10000);
        }
        // The first title centred, the second at the start of the line.
        QVERIFY(column->titleLabel(0)->alignment() & Qt::AlignHCenter);
        // The first title is checked for horizontal centring, the second for leading alignment.
        QVERIFY(column->titleLabel(1)->alignment() & Qt::AlignLeading);

        // Switching the language provider to zh must update the same labels to the zh fields of
        // the same entries.
        m_app->providers()->language()->setLocale(QStringLiteral("zh"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(column->titleLabel(i)->text(), entries.at(i).zhTitle.value());
            QCOMPARE(column->contentLabel(i)->text(), entries.at(i).zhContent.value());
        }
    }

    // --- DialogOverlay

    void dialogGrowsFromNothingInTheMiddle()
    {
        QWidget* window = plainWindow();
        DialogOverlay* overlay = DialogOverlay::open(window, makePanel(), sized({300, 200}, true));
        // open registers the overlay at once: it is the only open dialog and the topmost, even
        // before its entrance ends.
        QCOMPARE(DialogOverlay::openDialogs(), QList<DialogOverlay*>{overlay});
        QCOMPARE(DialogOverlay::topmost(), overlay);
        QVERIFY(overlay->isAnimating());
        // While entering, the panel widget itself stays hidden. What the grab below sees is a
        // painted image of it, not the widget.
        QVERIFY(!overlay->panel()->isVisible());
        // The overlay covers the whole 600 by 400 window from plainWindow.
        QCOMPARE(overlay->geometry(), window->rect());
        // Held half way through (the entrance is a property animation of the overlay) so the check does not
        // depend on the machine's speed.
        auto* entrance = overlay->findChild<QPropertyAnimation*>();
        QVERIFY(entrance);
        entrance->pause();
        entrance->setCurrentTime(DialogOverlay::AnimationMs / 2);
        // Half the animation time must give a scale strictly between 0 and 1.
        QVERIFY(overlay->panelScale() > 0.0);
        QVERIFY(overlay->panelScale() < 1.0);
        // While it grows, the panel's picture is drawn smaller around the middle: its colour at the centre, the
        // window's beyond the grown part.
        const QImage growing = window->grab().toImage();
        // (300,200) is the window centre. (152,102) lies just inside the corner of the full panel,
        // which starts at (150,100), so at a scale below 1 it still shows the window.
        QCOMPARE(growing.pixelColor(300, 200), overlay->panel()->palette().color(QPalette::Window));
        QCOMPARE(growing.pixelColor(152, 102), window->palette().color(QPalette::Window));
        entrance->resume();
        QTRY_VERIFY(!overlay->isAnimating());
        QCOMPARE(overlay->panelScale(), 1.0);
        QVERIFY(overlay->panel()->isVisible());
        // The panel ends centred: ((600 - 300) / 2, (400 - 200) / 2) = (150,100).
        QCOMPARE(overlay->panel()->geometry(), QRect(150, 100, 300, 200));

        // It stays in the middle when the window changes size.
        window->resize(800, 600);
        // The overlay follows the window's new size. The panel re-centres to ((800 - 300) / 2,
        // (600 - 200) / 2) = (250,200).
        QTRY_COMPARE(overlay->geometry(), QRect(0, 0, 800, 600));
        QCOMPARE(overlay->panel()->geometry(), QRect(250, 200, 300, 200));
    }

    // closes is the expected outcome. The "escape only" rows turn on closeOnEscape for a dialog
    // that ignores outside clicks.
    void outsideClicksAndEscapeCloseOnlyWhenTheDialogSaysSo_data()
    {
        QTest::addColumn<bool>("closeOnOutsideClick");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("outside click, closing dialog") << true << QStringLiteral("outside") << true;
        QTest::newRow("escape, closing dialog") << true << QStringLiteral("escape") << true;
        QTest::newRow("panel click, closing dialog") << true << QStringLiteral("panel") << false;
        QTest::newRow("outside click, modal dialog") << false << QStringLiteral("outside") << false;
        QTest::newRow("escape, modal dialog") << false << QStringLiteral("escape") << false;
        QTest::newRow("escape, modal dialog that Escape closes") << false << QStringLiteral("escape only") << true;
        QTest::newRow("outside click, modal dialog that Escape closes")
            << false << QStringLiteral("outside, escape only") << false;
    }

    void outsideClicksAndEscapeCloseOnlyWhenTheDialogSaysSo()
    {
        QFETCH(bool, closeOnOutsideClick);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QWidget* window = plainWindow();
        // A button under the barrier must not get the click.
        auto* beneath = new QPushButton(QStringLiteral("beneath"), window);
        beneath->setGeometry(0, 0, 100, 40);
        beneath->show();
        QSignalSpy beneathClicked(beneath, &QPushButton::clicked);
        DialogOverlay::Options options = sized({300, 200}, closeOnOutsideClick);
        // These rows turn on closeOnEscape, then rewrite how to the plain action, so the dispatch
        // below handles just three cases.
        if (how.endsWith(QLatin1String("escape only"))) {
            options.closeOnEscape = true;
            how = how.startsWith(QLatin1String("outside")) ? QStringLiteral("outside") : QStringLiteral("escape");
        }
        DialogOverlay* overlay = DialogOverlay::open(window, makePanel(), options);
        QTRY_VERIFY(!overlay->isAnimating());
        QSignalSpy closed(overlay, &DialogOverlay::closed);
        // The guard becomes null once the overlay is deleted, which the closing rows wait for.
        QPointer<DialogOverlay> guard(overlay);

        // (20,20) lies outside the panel at (150,100) and over the beneath button. Escape goes to
        // a button inside the panel. Otherwise the click is at (150,150) in panel coordinates,
        // inside the 300 by 200 panel.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(overlay->panel()->findChild<QPushButton*>(QStringLiteral("first")), Qt::Key_Escape);
        else
            QTest::mouseClick(overlay->panel(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));

        // closed must be emitted before control returns, and a closed dialog must already be gone
        // from openDialogs even though deletion comes later.
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(DialogOverlay::openDialogs().isEmpty(), closes);
        // In every row the barrier keeps the click away from the button below.
        QCOMPARE(beneathClicked.count(), 0);
        if (closes) {
            QTRY_VERIFY(!guard);
        } else {
            // A dialog that stayed open is closed by hand. The second dismiss must not emit closed
            // again, which the count of 1 confirms.
            overlay->dismiss();
            overlay->dismiss(); // twice is harmless
            QCOMPARE(closed.count(), 1);
        }
    }

    // Enter and Space press the dialog's default button wherever the focus is in it, unless the focused button
    // takes the key itself (Space on a button presses that button).
    void enterAndSpacePressTheDefaultButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus"); // "" the overlay, else the object name of a panel button
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QString>("pressed"); // the button that was pressed, "" for none
        // With focus on the overlay itself, Return, Enter and Space all press the default button,
        // "second".
        QTest::newRow("Return, focus on the dialog") << int(Qt::Key_Return) << "" << true << "second";
        QTest::newRow("Enter, focus on the dialog") << int(Qt::Key_Enter) << "" << true << "second";
        QTest::newRow("Space, focus on the dialog") << int(Qt::Key_Space) << "" << true << "second";
        QTest::newRow("Return, focus on another button") << int(Qt::Key_Return) << "first" << true << "second";
        // A focused button takes Space itself, so here "first" is pressed instead of the default.
        QTest::newRow("Space, focus on another button") << int(Qt::Key_Space) << "first" << true << "first";
        // Without a default button, Return presses nothing and clicked stays empty.
        QTest::newRow("Return, no default button") << int(Qt::Key_Return) << "" << false << "";
    }

    void enterAndSpacePressTheDefaultButton()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, withDefault);
        QFETCH(QString, pressed);
        QWidget* window = plainWindow();
        QWidget* panel = makePanel();
        auto* first = panel->findChild<QPushButton*>(QStringLiteral("first"));
        auto* second = panel->findChild<QPushButton*>(QStringLiteral("second"));
        second->setDefault(withDefault);
        QString clicked;
        // Each click appends its button's name, so a double press would read "secondsecond" and
        // fail the comparison.
        connect(first, &QPushButton::clicked, first, [&clicked] { clicked += QStringLiteral("first"); });
        connect(second, &QPushButton::clicked, second, [&clicked] { clicked += QStringLiteral("second"); });
        DialogOverlay* overlay = DialogOverlay::open(window, panel, sized({300, 200}, true));
        QTRY_VERIFY(!overlay->isAnimating());
        // An empty focus puts the key on the overlay; otherwise it goes to the named panel button.
        QWidget* target = focus.isEmpty() ? static_cast<QWidget*>(overlay) : panel->findChild<QPushButton*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicked, pressed);
        overlay->dismiss();
    }

    // An overlay leaves the widgets marked as usable above dialogs uncovered: the pointer reaches them (and only
    // them) through the barrier.
    void markedWidgetsStayUsableAboveTheBarrier()
    {
        QWidget* window = plainWindow();
        auto* marked = new QPushButton(QStringLiteral("marked"), window);
        marked->setGeometry(500, 0, 100, 40);
        // The button is marked before the overlay opens. The overlay must leave it outside its
        // mask while plain stays covered.
        AboveDialogs::markUsable(marked);
        marked->show();
        auto* plain = new QPushButton(QStringLiteral("plain"), window);
        plain->setGeometry(0, 0, 100, 40);
        plain->show();
        QSignalSpy markedClicked(marked, &QPushButton::clicked);
        QSignalSpy plainClicked(plain, &QPushButton::clicked);
        DialogOverlay* overlay = DialogOverlay::open(window, makePanel(), sized({300, 200}, false));
        QTRY_VERIFY(!overlay->isAnimating());
        // A non-empty mask shows the overlay has set its cut-out before any click is sent.
        QTRY_VERIFY(!overlay->mask().isEmpty());
        // Clicks go through the window handle at each button's centre, so they reach whichever
        // widget lies on top there, as a real pointer would.
        for (QPushButton* button : {marked, plain})
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(markedClicked.count(), 1);
        QCOMPARE(plainClicked.count(), 0);
        QVERIFY(DialogOverlay::topmost() == overlay);
        // Moved while the dialog is open: still reachable at its new place.
        marked->move(400, 300);
        // The mask must follow the move. The new centre, (449,319) for a 100 by 40 button at
        // (400,300), has to fall outside it.
        QTRY_VERIFY(!overlay->mask().contains(marked->geometry().center()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, marked->geometry().center());
        QCOMPARE(markedClicked.count(), 2);
        overlay->dismiss();
        delete marked;
        delete plain;
    }

    void tabKeepsTheFocusInsideTheDialog()
    {
        QWidget* window = plainWindow();
        auto* beneath = new QPushButton(QStringLiteral("beneath"), window);
        beneath->show();
        DialogOverlay* overlay = DialogOverlay::open(window, makePanel(), sized({300, 200}, true));
        QTRY_VERIFY(!overlay->isAnimating());
        for (int i = 0; i < 5; ++i) {
            // With nothing focused, the first Tab goes to the overlay. Five presses cycle past the
            // two panel buttons more than once, and the focus must stay inside the panel each
            // time, never reaching the beneath button.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : overlay, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            QVERIFY2(overlay->panel()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
    }

    // Both modal pieces stand on the one modal layer: the same barrier, keys, focus and size rules.
    void modalLayersKeepTheSameRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::newRow("dialog, outside click") << "dialog"
                                               << "outside";
        QTest::newRow("dialog, Escape") << "dialog"
                                        << "escape";
        QTest::newRow("sheet, outside click") << "sheet"
                                              << "outside";
        QTest::newRow("sheet, Escape") << "sheet"
                                       << "escape";
    }

    void modalLayersKeepTheSameRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QWidget* window = plainWindow();
        auto* beneath = new QPushButton(QStringLiteral("beneath"), window);
        beneath->setGeometry(0, 0, 100, 40);
        beneath->show();
        QSignalSpy beneathClicked(beneath, &QPushButton::clicked);
        QWidget* content = nullptr;
        // content is the dialog's panel or the sheet's sheet widget, the area that keeps the focus
        // and the clicks.
        ModalLayer* layer = openModal(kind, window, &content);
        QPointer<ModalLayer> guard(layer);
        QTRY_VERIFY(!layer->isAnimating());

        // The window grows: the layer covers it again and the content stays inside.
        window->resize(700, 500);
        // After the resize the layer must cover (0,0,700,500), and the content must fit inside it.
        QTRY_COMPARE(layer->geometry(), window->rect());
        QVERIFY(layer->rect().contains(content->geometry()));

        // Tab never leaves the content; a click on the content leaves the layer open.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : layer, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() && content->isAncestorOf(QApplication::focusWidget()));
        }
        // A point 5 pixels inside the content's lower-right corner: a click inside the content
        // must not dismiss the layer.
        QTest::mouseClick(layer, Qt::LeftButton, {}, content->geometry().bottomRight() - QPoint(5, 5));
        QVERIFY(!layer->isDismissed());

        QSignalSpy closed(layer, &ModalLayer::closed);
        // Both kinds close on an outside click at (20,20) and on Escape sent to the focused widget
        // inside the content.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QVERIFY(layer->isDismissed());
        QCOMPARE(beneathClicked.count(), 0);
        // The layer is deleted after it closes, so the guard is polled until it becomes null.
        QTRY_VERIFY(!guard);
    }

    // --- NetworkImage

    void picturesLoadOverHttpsAndStayOnDisk()
    {
        const QString url = m_qrImages.at(0);
        NetworkImage* first = image(url, {100, 100});
        // The first load cannot come from memory, since init cleared it, so the picture starts in
        // Loading.
        QCOMPARE(first->state(), NetworkImage::State::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(first->state(), NetworkImage::State::Ready, 10000);
        QVERIFY(!first->image().isNull());
        const QDir cache(NetworkImageLoader::cacheDirectory());
        // The disk cache must lie under this test's storage directory, which init replaces each
        // time, so every test starts with an empty disk cache.
        QVERIFY2(cache.absolutePath().startsWith(QDir(m_dir->path()).absolutePath()), qPrintable(cache.absolutePath()));

        // With the picture server failing and the memory forgotten, the disk copy still shows.
        QVERIFY(m_backend.setFault(QStringLiteral("qr"), QStringLiteral("status"), 500));
        // The qr pictures now answer with status 500 and memory is cleared, so reaching Ready can
        // only come from the disk copy.
        NetworkImageLoader::instance()->clearMemory();
        NetworkImage* again = image(url, {100, 100});
        QTRY_COMPARE_WITH_TIMEOUT(again->state(), NetworkImage::State::Ready, 10000);
        QCOMPARE(again->image().size(), first->image().size());
        // One that was never loaded fails and keeps its placeholder.
        NetworkImage* other = image(m_qrImages.at(1), {100, 100});
        QTRY_COMPARE_WITH_TIMEOUT(other->state(), NetworkImage::State::Failed, 10000);
        // The failed picture still paints its placeholder colour at (2,2) rather than leaving the
        // backdrop.
        QCOMPARE(other->grab().toImage().pixelColor(2, 2), Palette::Placeholder);
    }

    void onlyNetworkAddressesAreLoaded_data()
    {
        QTest::addColumn<QString>("url");
        // Local paths, with or without the file scheme, must end in Failed without producing an
        // image.
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("no scheme") << QStringLiteral("/etc/hostname");
        // A missing file and a backend reply that is not a picture must fail the same way.
        QTest::newRow("missing picture") << m_backend.url(QStringLiteral("/media/nothing-here.png")).toString();
        QTest::newRow("not a picture") << m_backend.url(QStringLiteral("/computer/home")).toString();
    }

    void onlyNetworkAddressesAreLoaded()
    {
        QFETCH(QString, url);
        NetworkImage* picture = image(url, {60, 60});
        QTRY_COMPARE_WITH_TIMEOUT(picture->state(), NetworkImage::State::Failed, 10000);
        QVERIFY(picture->image().isNull());
    }

    // probe is one pixel to test. painted says whether that pixel must differ from Backdrop in the
    // grabbed widget.
    void fittingAndShapes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fit");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<bool>("painted");
        // In a 300 by 60 box, Cover reaches the left edge at (2,30), while Contain leaves that
        // point showing the backdrop.
        QTest::newRow("cover fills a wide box")
            << QSize(300, 60) << int(NetworkImage::Fit::Cover) << false << 0.0 << QPoint(2, 30) << true;
        QTest::newRow("contain leaves side bands")
            << QSize(300, 60) << int(NetworkImage::Fit::Contain) << false << 0.0 << QPoint(2, 30) << false;
        // In an 80 by 80 circle centred at (40,40), the corner (2,2) is about 54 from the centre,
        // beyond the radius of 40.
        QTest::newRow("circle cuts the corner")
            << QSize(80, 80) << int(NetworkImage::Fit::Cover) << true << 0.0 << QPoint(2, 2) << false;
        // A 16 radius cuts off (1,1). With a radius of 0, the square corner row below expects that
        // pixel painted.
        QTest::newRow("rounded corner") << QSize(80, 80) << int(NetworkImage::Fit::Cover) << false << 16.0
                                        << QPoint(1, 1) << false;
        QTest::newRow("square corner") << QSize(80, 80) << int(NetworkImage::Fit::Cover) << false << 0.0 << QPoint(1, 1)
                                       << true;
    }

    void fittingAndShapes()
    {
        QFETCH(QSize, size);
        QFETCH(int, fit);
        QFETCH(bool, circle);
        QFETCH(qreal, radius);
        QFETCH(QPoint, probe);
        QFETCH(bool, painted);
        NetworkImage* picture = image(m_qrImages.at(0), size);
        // Fit, circle and radius are set while the picture is still loading. The grab below only
        // happens once it is Ready.
        picture->setFit(NetworkImage::Fit(fit));
        picture->setCircle(circle);
        picture->setCornerRadius(radius);
        QTRY_COMPARE_WITH_TIMEOUT(picture->state(), NetworkImage::State::Ready, 10000);
        const QImage shown = picture->grab().toImage();
        QCOMPARE(shown.pixelColor(probe) != Backdrop, painted);
        // The middle always shows the picture.
        QVERIFY(shown.pixelColor(size.width() / 2, size.height() / 2) != Backdrop);
    }
};

// QTEST_MAIN creates the application object the widget tests need, then runs every private slot as
// a test.
QTEST_MAIN(TestPanels)
#include "tst_panels.moc"

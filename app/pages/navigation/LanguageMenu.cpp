/*
 * A frameless pop-up with one flat button per language; clicking a button emits `chosen` with that
 * language's storage word and closes the menu, which then deletes itself. `popUpUnder` matches the
 * anchor's width and places the menu just below it, or just above when it would run past the
 * bottom of the screen's available area.
 */
#include "LanguageMenu.h"

#include "widgets/Palette.h"

#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

const QString LanguageMenu::UyghurEntry = QStringLiteral("ئۇيغۇرچە");
const QString LanguageMenu::ChineseEntry = QStringLiteral("简体中文");

LanguageMenu::LanguageMenu(int entryHeight, int fontPixels, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("languageMenu"));
    // Every close, whether by a choice or by a click outside the pop-up, frees the widget, so
    // holders should track it with a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 4, 1, 4);
    layout->setSpacing(0);

    // Captures by reference only values used while the constructor runs; the click handler below
    // captures what it needs by value.
    const auto entry = [&](const QString& text, const char* family, const char* name, const QString& word) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(entryHeight);
        // Each language is written in its own font, whatever the interface language is.
        QFont font;
        font.setFamily(QString::fromLatin1(family));
        font.setPixelSize(fontPixels);
        button->setFont(font);
        // `word` is copied into the handler because the handler outlives this lambda and the
        // constructor.
        connect(button, &QPushButton::clicked, this, [this, word] {
            Q_EMIT chosen(word);
            close();
        });
        layout->addWidget(button);
        return button;
    };
    m_uyghur = entry(UyghurEntry, "ukijekran", "languageEntryUy", QStringLiteral("uy"));
    m_chinese = entry(ChineseEntry, "sourceHanSans", "languageEntryZh", QStringLiteral("zh"));

    // The first rule selects the menu by its class name, and the `WA_StyledBackground` attribute
    // below is what lets that background and border actually paint on a plain QWidget subclass.
    setStyleSheet(QStringLiteral("LanguageMenu { background: %1; border: 1px solid %2; }"
                                 "QPushButton { border: none; background: transparent; color: %3; padding: 0 12px; }"
                                 "QPushButton:hover, QPushButton:focus { background: %4; color: %5; }")
                      .arg(Palette::Surface.name(), Palette::Divider.name(), Palette::Text.name(),
                           Palette::BrandLight.name(), Palette::Brand.name()));
    setAttribute(Qt::WA_StyledBackground);
}

void LanguageMenu::popUpUnder(QWidget* anchor)
{
    setFixedWidth(anchor->width());
    // Sizing after the width is fixed makes `height()` below the real height used in the screen
    // check.
    adjustSize();
    QPoint position = anchor->mapToGlobal(QPoint(0, anchor->height() + 4));
    // Kept on the screen when the window sits at its bottom edge: then it opens above the box.
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // Example: available bottom 1079, anchor bottom at 1050, menu height 100: 1054 + 100 >
        // 1079, so the menu moves to the anchor's top minus 100 minus 4.
        if (position.y() + height() > available.bottom())
            position.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height() - 4);
    }
    move(position);
    show();
}

/*
 * Builds the store notice at the window's foot from two rows: the unreadable-store message with a
 * dismiss button, and the not-saved message. refresh makes every decision. It reads Storage's
 * moved-aside path and write state, fills in the texts, and shows each row, and the widget itself,
 * only when it has something to say. It runs at construction, on each storage health change, on
 * setTexts and after a dismissal; until setTexts is first called, nothing is shown.
 */
#include "StoreNotice.h"

#include "l10n/AppLocalizations.h"
#include "services/Storage.h"
#include "services/StorageEvents.h"
#include "widgets/Palette.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A path is left-to-right text: isolated, it keeps its order inside a right-to-left sentence.
QString isolatedPath(const QString& path)
{
    // U+2066 and U+2069 open and close a Unicode left-to-right isolate around the path.
    return QChar(0x2066) + path + QChar(0x2069);
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}
} // namespace

StoreNotice::StoreNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("storeNotice"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#storeNotice { background: %1; border-top: 1px solid %2; } "
                                 "#storeNotice QLabel { color: %3; }")
                      .arg(colourName(Palette::WrongLight), colourName(Palette::Wrong), colourName(Palette::Text)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(4);

    m_unreadableRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_unreadableRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_unreadableText = new QLabel(m_unreadableRow);
    m_unreadableText->setObjectName(QStringLiteral("storeUnreadableNotice"));
    m_unreadableText->setWordWrap(true);
    m_unreadableText->setTextFormat(Qt::PlainText);
    // The learner may want to copy the path to rescue the old file.
    m_unreadableText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_unreadableText, 1);
    m_dismiss = new QPushButton(m_unreadableRow);
    m_dismiss->setObjectName(QStringLiteral("storeUnreadableDismiss"));
    m_dismiss->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    column->addWidget(m_unreadableRow);

    m_notSavedText = new QLabel(this);
    m_notSavedText->setObjectName(QStringLiteral("progressNotSavedNotice"));
    m_notSavedText->setWordWrap(true);
    m_notSavedText->setTextFormat(Qt::PlainText);
    column->addWidget(m_notSavedText);

    connect(m_dismiss, &QPushButton::clicked, this, [this] {
        // The path shown at the time of dismissal is remembered, so the row stays closed for that
        // file but returns if a different file is moved aside later.
        m_dismissedPath = Storage::movedAsidePath();
        refresh();
    });
    connect(Storage::events(), &StorageEvents::healthChanged, this, &StoreNotice::refresh);
    refresh();
}

void StoreNotice::setTexts(const AppLocalizations& texts)
{
    m_texts = &texts;
    refresh();
}

// Uses isHidden rather than isVisible, so the answer does not depend on whether the window itself
// is on screen.
bool StoreNotice::unreadableShown() const
{
    return !isHidden() && !m_unreadableRow->isHidden();
}

bool StoreNotice::notSavedShown() const
{
    return !isHidden() && !m_notSavedText->isHidden();
}

void StoreNotice::refresh()
{
    const bool wasShown = !isHidden();
    const QString movedAside = Storage::movedAsidePath();
    // Both rows need texts. The unreadable row also needs a moved-aside path that differs from the
    // dismissed one.
    const bool unreadable = m_texts && !movedAside.isEmpty() && movedAside != m_dismissedPath;
    const bool notSaved = m_texts && Storage::writesFailing();
    if (m_texts) {
        // Texts are refreshed even for hidden rows, so a row shown later already has the current
        // wording.
        m_unreadableText->setText(m_texts->storeUnreadable().arg(isolatedPath(QDir::toNativeSeparators(movedAside))));
        m_dismiss->setText(m_texts->gotIt());
        m_notSavedText->setText(m_texts->progressNotSaved());
    }
    m_unreadableRow->setHidden(!unreadable);
    m_notSavedText->setHidden(!notSaved);
    // The whole notice hides only when neither row is shown.
    setHidden(!unreadable && !notSaved);
    // The signal is emitted whenever the notice was or is shown, so hiding after being shown is
    // reported too; a notice that stays hidden emits nothing.
    if (wasShown || !isHidden())
        Q_EMIT shapeChanged();
}

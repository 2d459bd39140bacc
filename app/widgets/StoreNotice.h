#pragma once

#include <QWidget>

class AppLocalizations;
class QLabel;
class QPushButton;

// The store's notices at the foot of the window, in the interface language:
//  - once, until the learner closes it: the earlier progress could not be read, and where the old file was kept;
//  - for as long as writing fails: progress is not being saved. It goes away by itself once a write succeeds.
// Hidden while there is nothing to say.
class StoreNotice : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StoreNotice)
public:
    explicit StoreNotice(QWidget* parent = nullptr);
    ~StoreNotice() override = default;

    // The texts of the language in force; the root calls it on every language change.
    void setTexts(const AppLocalizations& texts);

    bool unreadableShown() const;
    bool notSavedShown() const;

Q_SIGNALS:
    // Shown, hidden or grown: the root gives the screens the room that is left.
    void shapeChanged();

private:
    void refresh();

    QWidget* m_unreadableRow = nullptr;
    QLabel* m_unreadableText = nullptr;
    QPushButton* m_dismiss = nullptr;
    QLabel* m_notSavedText = nullptr;
    const AppLocalizations* m_texts = nullptr;
    QString m_dismissedPath; // the moved-aside store the learner has been told about and closed
};

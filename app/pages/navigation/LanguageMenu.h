#pragma once

#include <QWidget>

class QPushButton;

// The pop-up under the language box: "ئۇيغۇرچە" in the Uyghur font and "简体中文" in the Chinese font, whatever
// the current language, each entry 48 units high. Closes on a choice or a click elsewhere.
class LanguageMenu : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageMenu)
public:
    static const QString UyghurEntry;
    static const QString ChineseEntry;

    // `entryHeight` and `fontPixels` in pixels (already scaled).
    LanguageMenu(int entryHeight, int fontPixels, QWidget* parent = nullptr);

    // Opens under `anchor` (its width, just below it).
    void popUpUnder(QWidget* anchor);

    QPushButton* uyghurButton() const { return m_uyghur; }
    QPushButton* chineseButton() const { return m_chinese; }

Q_SIGNALS:
    // "uy" or "zh": the language word to store.
    void chosen(const QString& languageWord);

private:
    QPushButton* m_uyghur = nullptr;
    QPushButton* m_chinese = nullptr;
};

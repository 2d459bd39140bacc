#pragma once

#include <QWidget>

class QLabel;

// The question text with its type tag: a small blue tag (top-end and bottom-start corners rounded) laid over the
// start of the text, whose first line begins with spaces so that it starts clear of the tag.
class QuestionTitle : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionTitle)
public:
    static constexpr int IndentSpaces = 18;

    explicit QuestionTitle(QWidget* parent = nullptr);

    // `title` as received; the label shows it behind the indent.
    void setQuestion(const QString& tag, const QString& title);
    void setFonts(const QFont& tagFont, const QFont& textFont);

    QLabel* tag() const { return m_tag; }
    QLabel* text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeTag();

    QLabel* m_tag = nullptr;
    QLabel* m_text = nullptr;
};

#pragma once

#include <QString>

// Content for the sample backend in the practice tests: the small test content (tests/fixtures/backend-content)
// with a generated subject-1 bank of `count` questions, so that a test can rely on its shape:
//
//   Chinese ids 1..count, Uyghur ids 100001..; titles "题目 n" / "سوئال n", analysis "解析 n" / "ئىزاھات n".
//   Question 2 is a multiple choice (right A and C), question 3 true/false (right "√", key A); every other question
//   is a single choice whose right option is C. Questions 5, 9 and 12 form category 101, the rest category 102.
//   Every tenth question is difficult; question 1 has a picture.
namespace practice_test {

inline constexpr qint64 UyghurIdBase = 100000;
inline constexpr int MultipleChoice = 2;
inline constexpr int TrueFalse = 3;

// Copies the test content into `directory` and writes the generated bank; false on any failure.
bool writeContent(const QString& directory, int count);

// Adds `count` licence types after the test content's first one (ids 1001.., names "T1"..), so that the licence-type
// dialog has more than fit in its regions; false on any failure.
bool addLicenceTypes(const QString& directory, int count);

// The id of question n (1-based) in "zh" or "uy".
qint64 questionId(int n, const QString& languageWord);

} // namespace practice_test

/*
 * Builds a practice content directory for tests. It copies the backend's fixture content tree and
 * then overwrites questions/subject1.json with a generated bank of count questions, each with a
 * "zh" and a "uy" version. addLicenceTypes reads licences.json from such a directory and appends
 * copies of its first licence type. questionId gives the id each version of a question carries.
 */
#include "PracticeContent.h"

#include "BackendProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace practice_test {

namespace {
// Walks every file under from, recursively, and recreates its relative path under to. The existing
// target is removed first because QFile::copy will not overwrite a file. The walk stops with false
// at the first directory or copy failure.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return false;
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// TrueFalse questions get an empty option list; every other type gets four lettered options. The
// title and analysis both carry n.
QJsonObject version(int n, qint64 id, bool chinese, int type)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("title"),
                  QString((chinese ? QStringLiteral("题目 ") : QStringLiteral("سوئال ")) + QString::number(n)));
    QJsonArray options;
    if (type != TrueFalse) {
        for (const char letter : {'A', 'B', 'C', 'D'})
            options.append(
                QString((chinese ? QStringLiteral("选项 ") : QStringLiteral("تاللاش ")) + QLatin1Char(letter)));
    }
    object.insert(QStringLiteral("options"), options);
    object.insert(QStringLiteral("analysis"),
                  QString((chinese ? QStringLiteral("解析 ") : QStringLiteral("ئىزاھات ")) + QString::number(n)));
    return object;
}
} // namespace

qint64 questionId(int n, const QString& languageWord)
{
    // The "zh" ids equal n, and every other language adds UyghurIdBase. The two versions of a
    // question therefore get different ids as long as the base is at least count.
    return languageWord == QLatin1String("zh") ? n : UyghurIdBase + n;
}

bool writeContent(const QString& directory, int count)
{
    if (!copyTree(kelvatra::test::BackendProcess::fixtureContentDir(), directory))
        return false;
    QJsonArray bank;
    for (int n = 1; n <= count; ++n) {
        // Only n equal to MultipleChoice becomes type 2, with answer [0, 2], and only n equal to
        // TrueFalse becomes type 3, with answer [0]. Every other question is type 1 with answer
        // [2]. Numbers 5, 9 and 12 go to category 101 and the rest to 102. Every tenth question is
        // difficult, and only question 1 has an image.
        const int type = n == MultipleChoice ? 2 : n == TrueFalse ? 3 : 1;
        QJsonObject question;
        question.insert(QStringLiteral("key"), QStringLiteral("g-%1").arg(n));
        question.insert(QStringLiteral("cate"), (n == 5 || n == 9 || n == 12) ? 101 : 102);
        question.insert(QStringLiteral("difficult"), n % 10 == 0);
        question.insert(QStringLiteral("type"), type);
        question.insert(QStringLiteral("answer"), type == 2   ? QJsonArray{0, 2}
                                                  : type == 3 ? QJsonArray{0}
                                                              : QJsonArray{2});
        question.insert(QStringLiteral("image"), n == 1 ? QStringLiteral("questions/s1-001.svg") : QString());
        question.insert(QStringLiteral("zh"), version(n, questionId(n, QStringLiteral("zh")), true, type));
        question.insert(QStringLiteral("uy"), version(n, questionId(n, QStringLiteral("uy")), false, type));
        bank.append(question);
    }
    QFile file(QDir(directory).filePath(QStringLiteral("questions/subject1.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Succeeds only if some bytes were written.
    return file.write(QJsonDocument(bank).toJson(QJsonDocument::Compact)) > 0;
}

bool addLicenceTypes(const QString& directory, int count)
{
    // A count of zero leaves licences.json untouched, and the file does not even have to exist.
    if (count == 0)
        return true;
    QFile file(QDir(directory).filePath(QStringLiteral("licences.json")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonObject licences = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray cars = licences.value(QStringLiteral("car")).toArray();
    if (cars.isEmpty())
        return false;
    for (int n = 1; n <= count; ++n) {
        // Every copy starts from the first licence type. Copy n gets id 1000 + n and its own name
        // and titles, so count 3 adds ids 1001 to 1003.
        QJsonObject car = cars.first().toObject();
        car.insert(QStringLiteral("id"), 1000 + n);
        car.insert(QStringLiteral("name"), QStringLiteral("T%1").arg(n));
        car.insert(QStringLiteral("zh_title"), QStringLiteral("T%1 测试车型").arg(n));
        car.insert(QStringLiteral("uy_title"), QStringLiteral("T%1 سىناق ماشىنا").arg(n));
        cars.append(car);
    }
    licences.insert(QStringLiteral("car"), cars);
    // The same QFile is reopened with Truncate after being closed, so the rewritten list replaces
    // the old file contents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(licences).toJson(QJsonDocument::Compact)) > 0;
}

} // namespace practice_test

#include "AppFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "kelvatra.fonts")

namespace {
const QString UyghurName = QStringLiteral("ukijekran");
const QString ChineseName = QStringLiteral("sourceHanSans");
const QString UyghurFamily = QStringLiteral("UKIJ Ekran");
const QString ChineseFamily = QStringLiteral("Noto Sans CJK SC");
} // namespace

namespace AppFonts {

void registerFonts(const QString& fontsDir)
{
    const QDir dir(fontsDir);
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc"),
                                              QStringLiteral("*.otf")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            qCWarning(lcFonts) << "cannot load font" << file;
    }
    QFont::insertSubstitutions(UyghurName, {UyghurFamily, ChineseFamily});
    QFont::insertSubstitutions(ChineseName, {ChineseFamily, UyghurFamily});
}

QString resolvedFamily(const QString& family)
{
    if (family == UyghurName)
        return UyghurFamily;
    if (family == ChineseName)
        return ChineseFamily;
    return family;
}

} // namespace AppFonts

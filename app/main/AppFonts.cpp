/*
 * Makes the two interface font families usable with as little file reading at start as possible.
 * registerFonts() skips families the system already has, loads the bundled file for the language
 * in force, and parks the other file's path in a file-level list that registerDeferred() later
 * empties. Both calls share that list, so registerFonts() must run first, and calling it again
 * drops whatever was still deferred. resolvedFamily() maps the two interface names to real
 * families without touching the font database.
 */
#include "AppFonts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

#include <utility>

Q_LOGGING_CATEGORY(lcFonts, "kelvatra.fonts")

namespace {
const QString UyghurName = QStringLiteral("ukijekran");
const QString ChineseName = QStringLiteral("sourceHanSans");
const QString UyghurFamily = QStringLiteral("UKIJ Ekran");
const QString ChineseFamily = QStringLiteral("Noto Sans CJK SC");

struct BundledFont
{
    const char* languageWord;
    QString family;
    QString fileName;
};

const BundledFont& uyghurFont()
{
    static const BundledFont font{"uy", UyghurFamily, QStringLiteral("UKIJEkran.ttf")};
    return font;
}

const BundledFont& chineseFont()
{
    static const BundledFont font{"zh", ChineseFamily, QStringLiteral("NotoSansCJK-Regular.ttc")};
    return font;
}

QStringList g_deferredFiles;

void addFile(const QString& path)
{
    // Reads the whole file and builds its coverage: 19.5 MB for the CJK collection. Only for a font the system
    // does not have installed.
    if (QFontDatabase::addApplicationFont(path) < 0)
        qCWarning(lcFonts) << "cannot load font" << path;
    else
        qCInfo(lcFonts) << "registered the bundled font" << path;
}
} // namespace

namespace AppFonts {

void registerFonts(const QString& fontsDir, const QString& languageWord)
{
    const QDir dir(fontsDir);
    g_deferredFiles.clear();
    // Walks the Uyghur font first, then the Chinese one; each is decided on its own.
    for (const BundledFont* font : {&uyghurFont(), &chineseFont()}) {
        // The font configuration's cache already knows an installed family: asking costs no file reading.
        if (QFontDatabase::hasFamily(font->family))
            continue;
        const QString path = dir.filePath(font->fileName);
        if (!QFile::exists(path)) {
            qCWarning(lcFonts) << "font family" << font->family << "is neither installed nor bundled";
            continue;
        }
        // An empty word loads both files now. With "zh", for example, and neither family
        // installed, the CJK file is loaded now and UKIJEkran.ttf is deferred.
        if (languageWord.isEmpty() || languageWord == QLatin1String(font->languageWord))
            addFile(path);
        else
            g_deferredFiles.append(path);
    }
    // The interface names are not real families, so Qt resolves them through these lists in order:
    // the name's own family first, the other one as fallback.
    QFont::insertSubstitutions(UyghurName, {UyghurFamily, ChineseFamily});
    QFont::insertSubstitutions(ChineseName, {ChineseFamily, UyghurFamily});
}

void registerDeferred()
{
    // std::exchange empties the list before loading, so a second call finds nothing and no file is
    // loaded twice.
    const QStringList files = std::exchange(g_deferredFiles, {});
    for (const QString& path : files)
        addFile(path);
}

QString resolvedFamily(const QString& family)
{
    if (family == UyghurName)
        return UyghurFamily;
    if (family == ChineseName)
        return ChineseFamily;
    // Any other name, including an empty one, is returned unchanged.
    return family;
}

} // namespace AppFonts

// The second baseline of the start-up benchmark: the least a program with kelvatra's duties loads before its first
// frame. A Qt Widgets window of the program's size that draws text of the language in force in the program's font
// (regular and bold, as the home page does), with the TLS backend loaded and a default TLS configuration made (the
// home page's content comes over HTTPS) and an SQLite file opened (the store). What kelvatra takes beyond this is
// its own: screens, pictures, the app module, plugins.
//
//   bench_floor_window uy|zh DB_FILE [QUIT_AFTER_MS]
#include <QApplication>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(bool chinese) : m_chinese(chinese) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(0, 0, width(), 64, QColor(0x1a, 0x6d, 0xff));
        QFont font(m_chinese ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("UKIJ Ekran"));
        font.setPixelSize(16);
        static const QStringList chineseLines{
            QStringLiteral("语言：简体中文  车型：C1 小型汽车"), QStringLiteral("科目一  科目二  科目三  科目四"),
            QStringLiteral("精选题库，助力冲分  分类练习  图标技巧  收藏  错题"),
            QStringLiteral("最高分 100 模拟考试  真实模拟考试  难 38 题  成绩  技巧")};
        static const QStringList uyghurLines{
            QStringLiteral("تىل : ئۇيغۇرچە  ماشىنا تىپى : C1 كىچىك ماشىنا"),
            QStringLiteral("بىرىنچى تۈر  ئىككىنچى تۈر  ئۈچىنچى تۈر  تۆتىنچى تۈر"),
            QStringLiteral("تۈرلەر بويىچە  بەلگىلەر  ساقلىغانلىرىم  خاتالاشقانلىرىم"),
            QStringLiteral("ئەڭ يۇقىرى نومۇر 100 تەقلىدىي ئىمتاھان  ھەقىقىي ئىمتاھان")};
        const QStringList& lines = m_chinese ? chineseLines : uyghurLines;
        painter.setLayoutDirection(m_chinese ? Qt::LeftToRight : Qt::RightToLeft);
        int y = 120;
        for (const QString& line : lines) {
            font.setBold(y == 120);
            painter.setFont(font);
            painter.setPen(QColor(0x33, 0x33, 0x33));
            painter.drawText(QRect(40, y - 24, width() - 80, 32),
                             Qt::AlignVCenter | Qt::AlignAbsolute | (m_chinese ? Qt::AlignLeft : Qt::AlignRight), line);
            y += 80;
        }
    }

private:
    bool m_chinese;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool chinese = argc > 1 && QByteArray(argv[1]) == "zh";
    // The store: one SQLite file opened and read, as the program's start reads its settings.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)"));
            query.exec(QStringLiteral("SELECT value FROM store WHERE key = 'lang'"));
        }
    }
    // TLS: the backend loaded and a verifying configuration made, as for the first HTTPS request.
    if (QSslSocket::supportsSsl()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    FloorWindow window(chinese);
    window.resize(920, 654);
    window.show();
    QTimer::singleShot(argc > 3 ? std::atoi(argv[3]) : 3000, &application, &QApplication::quit);
    return application.exec();
}

// Walks the sample content through the running sample backend and proves it consistent: what the program
// will be shown must hold together, in both languages.
#include "BackendProcess.h"
#include "model/Json.h"

#include <QSet>
#include <QTest>

using kelvatra::test::BackendProcess;

// Drives the running sample backend over HTTP. Each test slot fetches endpoints through api() and
// follows every picture, video and page address it finds through verifyLoads().
class TestContent : public QObject
{
    Q_OBJECT

private:
    // Owned here: created in initTestCase() and deleted in cleanupTestCase(), so one backend
    // process serves every test function.
    BackendProcess* m_backend = nullptr;
    // Shared by all test functions, so an address already fetched in an earlier slot is not
    // fetched again in a later one.
    QSet<QString> m_checkedAddresses;

    // Returns only the "data" member of a reply. It returns a null Json when the HTTP status is
    // not 200, when the body does not parse, when the body is not an object, or when its "code" is
    // not 200 (a missing "code" reads as 0). Callers then fail on their own is_object(),
    // is_array() or size checks.
    Json api(const QByteArray& method, const QString& endpoint)
    {
        const auto reply = m_backend->api(method, endpoint);
        if (reply.status != 200)
            return nullptr;
        auto json = JsonText::parse(reply.body);
        if (!json || !json->is_object() || json->value("code", 0) != 200)
            return nullptr;
        return (*json)["data"];
    }

    // Anything without an "exam" array, including the null Json that api() returns on failure,
    // gives an empty list; callers catch that with their size checks.
    QList<qint64> ids(const Json& data)
    {
        QList<qint64> result;
        if (data.is_object() && data.contains("exam") && data["exam"].is_array())
            for (const Json& id : data["exam"])
                result.append(id.get<qint64>());
        return result;
    }

    // An address named by a record loads from the running backend (each address once).
    void verifyLoads(const std::string& address, const char* what)
    {
        // The address arrives as UTF-8 std::string from the JSON record.
        const QString url = QString::fromStdString(address);
        // Records without a picture carry an empty address, which is not an error. An address
        // named by several records is checked only once.
        if (url.isEmpty() || m_checkedAddresses.contains(url))
            return;
        m_checkedAddresses.insert(url);
        // The Range header asks for the first 1024 bytes only, so a video is not downloaded in
        // full. A server that honours ranges answers 206; one that ignores them answers 200 with
        // the whole body.
        const auto reply = m_backend->client().get(QUrl(url), {{"Range", "bytes=0-1023"}});
        QVERIFY2(reply.status == 200 || reply.status == 206,
                 qPrintable(QStringLiteral("%1 %2 -> %3").arg(QLatin1String(what), url).arg(reply.status)));
        QVERIFY2(!reply.body.isEmpty(), qPrintable(url));
    }

    // Fetches records in chunks of 40 ids per request; for 125 ids that is four requests of 40,
    // 40, 40 and 5. If any chunk's data is not an array, the records already collected are dropped
    // and a null Json is returned.
    Json details(const QList<qint64>& wanted)
    {
        Json all = Json::array();
        for (qsizetype i = 0; i < wanted.size(); i += 40) {
            QStringList part;
            for (qint64 id : wanted.mid(i, 40))
                part.append(QString::number(id));
            // The ids travel comma-separated in the query string even though the method is POST.
            const Json data = api("POST", QStringLiteral("questions_details?question=") + part.join(QLatin1Char(',')));
            if (!data.is_array())
                return nullptr;
            for (const Json& record : data)
                all.push_back(record);
        }
        return all;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_backend = new BackendProcess();
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
    }

    void cleanupTestCase() { delete m_backend; }

    // Each row gives a subject and the smallest practice list that subject must have.
    void questionSetsHoldTogether_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("minimum");
        QTest::newRow("subject 1") << 1 << 120;
        QTest::newRow("subject 4") << 4 << 60;
    }

    void questionSetsHoldTogether()
    {
        QFETCH(int, subject);
        QFETCH(int, minimum);
        // The "car" parameter is sent without a value; the first licence type returned supplies
        // the car id for every later query.
        const Json home = api("GET", QStringLiteral("home?lang=1&car"));
        QVERIFY(home.is_object());
        const qint64 car = home["car"][0]["id"].get<qint64>();
        QList<qint64> counts;
        // The same checks run for language 1 and language 2; the practice sizes are kept in counts
        // so the languages can be compared afterwards.
        for (int lang : {1, 2}) {
            const QString query = QStringLiteral("?lang=%1&subject=%2&car=%3").arg(lang).arg(subject).arg(car);
            const QList<qint64> practice = ids(api("POST", QStringLiteral("questions_practice") + query));
            QVERIFY2(practice.size() >= minimum, qPrintable(QString::number(practice.size())));
            counts.append(practice.size());
            // A set built from the ids has the list's size only if no id appears twice.
            QCOMPARE(QSet<qint64>(practice.begin(), practice.end()).size(), practice.size());

            const Json records = details(practice);
            QVERIFY(records.is_array());
            // One record must come back for each id requested.
            QCOMPARE(qsizetype(records.size()), practice.size());
            for (const Json& q : records) {
                const std::string where = "question " + std::to_string(q["id"].get<qint64>());
                const int type = q["type"].get<int>();
                const Json& options = q["testList"];
                const Json& answer = q["answer"];
                QVERIFY2(!q["title"].get<std::string>().empty(), where.c_str());
                QVERIFY2(!q["analysis"].get<std::string>().empty(), where.c_str());
                QVERIFY2(!answer.empty(), where.c_str());
                // The >= 0 test on the int value comes first, so a negative index cannot pass by
                // wrapping round as a huge size_t.
                for (const Json& index : answer)
                    QVERIFY2(index.get<int>() >= 0 && index.get<size_t>() < options.size(), where.c_str());
                // Type 3 must have exactly the two options "A" and "B" and one answer. Type 1 must
                // have four options and one answer. Any other type must be 2, must occur only in
                // subject 4, and must have at least two answers.
                if (type == 3) {
                    QVERIFY2(options.size() == 2 && options[0]["key"] == "A" && options[1]["key"] == "B",
                             where.c_str());
                    QVERIFY2(answer.size() == 1, where.c_str());
                } else if (type == 1) {
                    QVERIFY2(options.size() == 4 && answer.size() == 1, where.c_str());
                } else {
                    QVERIFY2(type == 2 && subject == 4, where.c_str());
                    QVERIFY2(answer.size() >= 2, where.c_str());
                }
                verifyLoads(q["image"].get<std::string>(), where.c_str());
            }

            // The difficult set is a subset whose size the licence type announces.
            const QList<qint64> simplify = ids(api("POST", QStringLiteral("questions_simplify") + query));
            // An empty difficult set would make the subset check below pass for nothing.
            QVERIFY(!simplify.isEmpty());
            for (qint64 id : simplify)
                QVERIFY(practice.contains(id));
            // The licence type entry for this language announces the size of the difficult set.
            // For example, language 2 and subject 4 read "zh_four_simplify".
            const Json homeHere = api("GET", QStringLiteral("home?lang=%1&car=%2").arg(lang).arg(car));
            const std::string countKey =
                std::string(lang == 1 ? "uy" : "zh") + (subject == 1 ? "_one_simplify" : "_four_simplify");
            QCOMPARE(homeHere["car"][0][countKey].get<qint64>(), simplify.size());
            // The home "questions" counter, "one" or "four", must equal the practice list size for
            // this language.
            QCOMPARE(homeHere["questions"][subject == 1 ? "one" : "four"].get<qint64>(), practice.size());

            // Categories name only questions of the set.
            const Json cates =
                api("GET", QStringLiteral("questions_cate?lang=%1&subject=%2&car=%3").arg(lang).arg(subject).arg(car));
            QVERIFY(cates.is_object());
            // At least six categories are expected, each with a non-empty "exam" list.
            QVERIFY(cates["cate"].size() >= 6);
            for (const Json& cate : cates["cate"]) {
                QVERIFY(!cate["exam"].empty());
                for (const Json& id : cate["exam"])
                    QVERIFY2(practice.contains(id.get<qint64>()), qPrintable(QString::number(id.get<qint64>())));
                verifyLoads(cate["image"].get<std::string>(), "category picture");
            }

            // A mock exam draws 100 (subject 1) or 50 (subject 4) questions of the set.
            const QList<qint64> exam = ids(api("POST", QStringLiteral("questions_exam") + query));
            // The expected size is capped by the practice list; a subject 4 list of 60 gives 50,
            // and one of 40 would give 40.
            QCOMPARE(exam.size(), std::min<qsizetype>(subject == 1 ? 100 : 50, practice.size()));
        }
        // Both languages must offer the same number of practice questions.
        QCOMPARE(counts[0], counts[1]);
    }

    void licenceTypesAndQrEntriesLoad()
    {
        const Json home = api("GET", QStringLiteral("home?lang=2&car"));
        // Home is fetched in language 2 with an empty "car" parameter, so every licence type is
        // listed.
        QVERIFY(home["car"].size() >= 8);
        QVERIFY(home["license"].size() >= 4);
        QVERIFY(home["qr_code"].size() >= 3);
        for (const char* list : {"car", "license"}) {
            for (const Json& item : home[list]) {
                // Every entry in both "car" and "license" must carry a pass mark of 90.
                QCOMPARE(item["pass"].get<int>(), 90);
                verifyLoads(item["image"].get<std::string>(), "licence picture");
            }
        }
        for (const Json& qr : home["qr_code"])
            verifyLoads(qr["image"].get<std::string>(), "QR picture");
    }

    void roadSignsLoad()
    {
        // Lists the sign groups; each group's "count" is later compared with the signs its detail
        // request returns.
        const Json first = api("GET", QStringLiteral("exam_icon"));
        QVERIFY(first["type"].size() >= 5);
        int total = 0;
        for (const Json& type : first["type"]) {
            const Json group = api("GET", QStringLiteral("exam_icon_detail?id=%1").arg(type["id"].get<qint64>()));
            QVERIFY(group.is_object());
            // A group detail must not repeat the "type" list of the first request.
            QVERIFY(!group.contains("type"));
            QCOMPARE(group["icon"].size(), type["count"].get<size_t>());
            for (const Json& icon : group["icon"])
                verifyLoads(icon["image"].get<std::string>(), "sign");
            total += int(group["icon"].size());
        }
        // The signs of all groups together must number at least 40.
        QVERIFY(total >= 40);
    }

    void videosPlayAndArticlesOpen()
    {
        // Videos are checked for subjects 2 and 3. The query parameter name is sent exactly as the
        // backend expects it.
        for (int subject : {2, 3}) {
            const Json movies = api("GET", QStringLiteral("movie?suject=%1").arg(subject));
            QVERIFY(movies.size() >= 2);
            for (const Json& movie : movies) {
                verifyLoads(movie["image"].get<std::string>(), "video thumbnail");
                const Json detail =
                    api("GET", QStringLiteral("video_detail?id=%1&unionid=").arg(movie["id"].get<qint64>()));
                QVERIFY(detail.is_object());
                QVERIFY(detail["video_content"].size() >= 3);
                verifyLoads(detail["video"]["url"].get<std::string>(), "video");
                for (const Json& chapter : detail["video_content"]) {
                    verifyLoads(chapter["image"].get<std::string>(), "chapter thumbnail");
                    // Each chapter resolves to its playable address through a separate request
                    // whose data is a bare string.
                    const Json url = api("GET", QStringLiteral("video_url?id=%1").arg(chapter["id"].get<qint64>()));
                    QVERIFY(url.is_string());
                    verifyLoads(url.get<std::string>(), "chapter video");
                }
            }
        }
        // Article types 1 and 2 each need at least four articles, and each article's page and
        // picture must load.
        for (int type : {1, 2}) {
            const Json articles = api("GET", QStringLiteral("skill?type=%1").arg(type));
            QVERIFY(articles.size() >= 4);
            for (const Json& article : articles) {
                verifyLoads(article["url"].get<std::string>(), "article page");
                verifyLoads(article["image"].get<std::string>(), "article picture");
            }
        }
        // The agent and customer pages both need a non-empty Chinese notice; their QR pictures
        // must load.
        for (const char* page : {"get_agent", "get_customer"}) {
            const Json data = api("GET", QString::fromLatin1(page));
            QVERIFY(data.is_object());
            QVERIFY(!data["notice"]["zh_notice"].get<std::string>().empty());
            for (const Json& qr : data["qr_code"])
                verifyLoads(qr["image"].get<std::string>(), "QR picture");
        }
        // The about page is only required to answer with an object.
        QVERIFY(api("GET", QStringLiteral("get_about")).is_object());
    }
};

QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"

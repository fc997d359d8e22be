#include "base/apperror.h"
#include "db/componentrows.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/dataset.h"
#include "db/hadfile.h"
#include "db/recoveryrecord.h"
#include "db/reportcopy.h"
#include "db/serverschema.h"
#include "reportfile.h"
#include "testenv.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

// A database on a PostgreSQL server behind the same connection, data set and
// component rows as a .had file: locations, schema, reports, search,
// privileges and copying archives between files and servers.
class TestServerDatabase_ : public QObject
{
    Q_OBJECT

private slots:
    void locations_data();
    void locations();
    void badLocationsAreRefused();
    void unreachableServerSaysWhyWithoutPassword();
    void newDatabaseRefusesExistingTables();
    void openingChecksTheSchema();
    void reportsAreStoredAndReadBackExactly();
    void searchFindsTextsLiterally_data();
    void searchFindsTextsLiterally();
    void componentRowsKeepTheirOrder();
    void componentRowsAreStoredExactly_data();
    void componentRowsAreStoredExactly();
    void componentRowsFailingHalfWayKeepTheOldOnes_data() { addEngineRows(); }
    void componentRowsFailingHalfWayKeepTheOldOnes();
    void readOnlyRoleGivesReadOnlyConnection();
    void copyRoundTripKeepsEveryColumn_data();
    void copyRoundTripKeepsEveryColumn();
    void copyRefusesFilledTargetAndIsAllOrNothing();
    void unsavedEditsFindTheirServerReport();
};

namespace {

const QString SampleName = QStringLiteral("2004年房屋安全鉴定报告.had");

// The texts the file tests store: empty, quotes, backslashes, wildcards,
// injection, line breaks, Chinese and characters outside the BMP.
const QStringList EdgeTexts = { QString(), QStringLiteral(""), QStringLiteral("O'Brien"),
    QStringLiteral("a\\b\\\\c"), QStringLiteral("50%_off"), QStringLiteral("x'; drop table ProjectTab; --"),
    QStringLiteral("\"quoted\""), QStringLiteral("第一行\n第二行\r\n"), QStringLiteral("晨岭房屋安全鉴定"),
    QStringLiteral("𠀋𠀍 emoji 😀"), QStringLiteral("  leading and trailing  "),
    QStringLiteral("$1 ? :Name") };

// Every value of every row of a table, in stored order, as the engine
// returns it.
QList<QVariantList> allRows(const QString &location, const QString &table, const QStringList &columns)
{
    Connection connection;
    HadFile::open(connection, location, Connection::Access::ReadOnly);
    QStringList quoted;
    QStringList lower;
    for (const QString &column : columns) {
        quoted.append(connection.quoted(column));
        lower.append(column.toLower());
    }
    const QString order = connection.rowIdName(table, lower);
    QSqlQuery query = connection.runPositional(QStringLiteral("select %1 from %2 order by %3")
                                                   .arg(quoted.join(", "), connection.quoted(table), order),
        {});
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row.append(query.value(i));
        rows.append(row);
    }
    return rows;
}

// Writes one report per edge text into a new file: the text in every text
// column, a date with and without a time, floats, integers and nulls.
void writeEdgeReports(const QString &path)
{
    HadFile::createDatabaseFile(path);
    Connection connection;
    HadFile::open(connection, path);
    DataSet reports(connection);
    reports.open(HadFile::SelectAllReports);
    for (int i = 0; i < EdgeTexts.size(); ++i) {
        reports.append();
        const QString text = EdgeTexts.at(i);
        for (const char *column : { "FileNo", "Client", "Address", "DangerCircs", "Memory" })
            if (!text.isNull())
                reports.setString(column, text);
        if (i % 2)
            reports.setString("version", QString::number(i));
        reports.setString("TrustDate", i % 2 ? "2004-02-16" : "2004-02-16 08:30:15");
        if (i % 3)
            reports.setFloat("BuildAreaHowff", 0.1 + i * 1e-7);
        reports.setInteger("PageWidth", i * 1000 - 3);
        reports.post();
        ComponentRows::save(connection, reports.asString("FileNo"),
            { ComponentRow { "1", text, "梁", "砖", "3", "1", text },
                ComponentRow { "2", "b", "柱", "", "", "", "" } });
    }
}

} // namespace

void TestServerDatabase_::locations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("display");

    QTest::newRow("file") << "/tmp/a b/报告.had" << false << "" << -1 << ""
                          << ""
                          << ""
                          << ""
                          << "/tmp/a b/报告.had";
    QTest::newRow("full") << "postgresql://zhang:s%40cret@db.office:5433/archive?sslmode=require" << true
                          << "db.office" << 5433 << "archive"
                          << "zhang"
                          << "s@cret"
                          << "sslmode='require';connect_timeout='10'"
                          << "postgresql://zhang@db.office:5433/archive?sslmode=require";
    QTest::newRow("parameters") << "postgres:///archive?host=/run/postgresql&port=5444&user=li&password=pw"
                                   "&connect_timeout=3&application_name=it's"
                                << true << "/run/postgresql" << 5444 << "archive"
                                << "li"
                                << "pw"
                                << "connect_timeout='3';application_name='it\\'s'"
                                << "postgres:///archive?host=/run/postgresql&port=5444&user=li"
                                   "&connect_timeout=3&application_name=it's";
    QTest::newRow("bare") << "postgresql://localhost" << true << "localhost" << -1 << ""
                          << ""
                          << ""
                          << "connect_timeout='10'"
                          << "postgresql://localhost";
}

void TestServerDatabase_::locations()
{
    QFETCH(QString, text);
    const DatabaseLocation location = DatabaseLocation::parse(text);
    QTEST(location.isServer(), "server");
    QTEST(location.displayText(), "display");
    if (!location.isServer()) {
        QCOMPARE(location.filePath(), text);
        return;
    }
    QTEST(location.host(), "host");
    QTEST(location.port(), "port");
    QTEST(location.database(), "database");
    QTEST(location.user(), "user");
    QTEST(location.password(), "password");
    QTEST(location.connectOptions(), "options");
}

void TestServerDatabase_::badLocationsAreRefused()
{
    for (const QString &text : { QStringLiteral("postgresql://h/db?port=99999"),
             QStringLiteral("postgresql://h/db?sslmode=a;b"), QStringLiteral("postgresql://h:x/db") }) {
        try {
            DatabaseLocation::parse(text);
            QFAIL(qPrintable("accepted " + text));
        } catch (const AppError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("服务器数据库地址 ")), qPrintable(e.message()));
        }
    }
}

void TestServerDatabase_::unreachableServerSaysWhyWithoutPassword()
{
    if (!QSqlDatabase::isDriverAvailable("QPSQL"))
        QSKIP("Qt's PostgreSQL driver QPSQL is not installed");
    QElapsedTimer timer;
    timer.start();
    Connection connection;
    try {
        // A loopback port that nothing listens on.
        HadFile::open(connection, "postgresql://zhang:topsecret@127.0.0.1:1/archive?connect_timeout=2");
        QFAIL("opened");
    } catch (const AppError &e) {
        QVERIFY2(e.message().startsWith(
                     QStringLiteral("不能连接服务器数据库 postgresql://zhang@127.0.0.1:1/archive")),
            qPrintable(e.message()));
        QVERIFY(!e.message().contains("topsecret"));
        QVERIFY2(e.message().contains("refused"), qPrintable(e.message()));
    }
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!connection.isOpen());
}

void TestServerDatabase_::newDatabaseRefusesExistingTables()
{
    REQUIRE_TEST_SERVER();
    TestServerDatabase db;
    ServerSchema::create(db.url());
    try {
        ServerSchema::create(db.url());
        QFAIL("created twice");
    } catch (const AppError &e) {
        QVERIFY2(
            e.message().contains(QStringLiteral("中已有表 ProjectTab, 没有改变。")), qPrintable(e.message()));
    }
    Connection connection;
    HadFile::open(connection, db.url());
    QVERIFY(!connection.isReadOnly());
    QVERIFY(connection.isServer());
    QCOMPARE(connection.path(), db.url());
}

void TestServerDatabase_::openingChecksTheSchema()
{
    REQUIRE_TEST_SERVER();
    TestServerDatabase db;
    Connection connection;
    QVERIFY_THROWS_EXCEPTION(AppError, HadFile::open(connection, db.url()));
    try {
        HadFile::open(connection, db.url());
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(
                     QStringLiteral("中没有表 CalcuData, 不是本系统的数据库! (用 hadtool new 创建)")),
            qPrintable(e.message()));
    }
    ServerSchema::create(db.url());
    db.admin("alter table projecttab drop column linkphone");
    try {
        HadFile::open(connection, db.url());
        QFAIL("opened without LinkPhone");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("的表 ProjectTab 没有列 LinkPhone")),
            qPrintable(e.message()));
    }
    QVERIFY(!connection.isOpen());
}

void TestServerDatabase_::reportsAreStoredAndReadBackExactly()
{
    REQUIRE_TEST_SERVER();
    ReportFile f(Engine::Server, 0);
    Connection &connection = f.connection;
    DataSet &reports = f.reports;
    QVERIFY(reports.isEmpty());
    for (const QString &text : EdgeTexts) {
        reports.append();
        reports.setString("Address", text);
        reports.setString("FileNo", QString::number(reports.recordCount()));
        reports.setString("ApprDate", "2004-02-24");
        reports.setFloatFromText("BuildAreaTrade", "12.345");
        reports.setInteger("PageWidth", 2100);
        reports.post();
    }
    // An edit, and a deletion in the middle.
    reports.first();
    reports.edit();
    reports.setString("Client", "改过的委托人");
    reports.post();
    reports.moveBy(2);
    reports.deleteRecord();

    DataSet again(connection);
    again.open(HadFile::SelectAllReports);
    QCOMPARE(again.recordCount(), EdgeTexts.size() - 1);
    QCOMPARE(again.asString("Client"), "改过的委托人");
    QCOMPARE(again.asDate("ApprDate"), QDate(2004, 2, 24));
    QCOMPARE(again.asFloat("BuildAreaTrade"), 12.345);
    QCOMPARE(again.asInteger("PageWidth"), 2100);
    QVERIFY(again.isNull("TrustDate"));
    QList<QStringList> listed = again.columnTexts({ "FileNo", "Address" });
    QStringList expected;
    for (int i = 0; i < EdgeTexts.size(); ++i)
        if (i != 2)
            expected.append(EdgeTexts.at(i));
    for (int i = 0; i < listed.size(); ++i)
        QCOMPARE(listed.at(i).at(1), expected.at(i).isNull() ? QString() : expected.at(i));
    // Report order is the order of storing: the numbers rise.
    QCOMPARE(listed.first().at(0), "0");
    QCOMPARE(listed.last().at(0), QString::number(EdgeTexts.size() - 1));
    QVERIFY(again.columnTexts({ "Address" }, 1, 1).at(0).at(0).isEmpty());
}

void TestServerDatabase_::searchFindsTextsLiterally_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("letter case ignored") << "obrien" << QStringList { "OBrien" };
    QTest::newRow("quote") << "O'B" << QStringList { "O'Brien" };
    QTest::newRow("backslash") << "a\\b" << QStringList { "a\\b\\c" };
    QTest::newRow("double backslash") << "\\\\" << QStringList { "x\\\\y" };
    QTest::newRow("injection") << "'; drop table ProjectTab; --"
                               << QStringList { "'; drop table ProjectTab; --" };
    QTest::newRow("injection finds nothing") << "' or '1'='1" << QStringList {};
    QTest::newRow("percent is a wildcard") << "50%off" << QStringList { "50%_off", "50 percent off" };
    QTest::newRow("underscore is a wildcard") << "50%_off" << QStringList { "50%_off", "50 percent off" };
    QTest::newRow("Chinese") << "安全" << QStringList { "房屋安全" };
}

void TestServerDatabase_::searchFindsTextsLiterally()
{
    QFETCH(QString, term);
    QFETCH(QStringList, found);
    const QStringList stored = { "OBrien", "O'Brien", "a\\b\\c", "x\\\\y", "'; drop table ProjectTab; --",
        "50%_off", "50 percent off", "房屋安全" };
    // The same statement on a file and on a server.
    TestAppDir dir;
    QStringList locations { dir.filePath("search.had") };
    HadFile::createDatabaseFile(locations.first());
    std::unique_ptr<TestServerDatabase> db;
    if (TestServerDatabase::unavailableReason().isEmpty()) {
        db = std::make_unique<TestServerDatabase>();
        ServerSchema::create(db->url());
        locations.append(db->url());
    }
    for (const QString &location : locations) {
        Connection connection;
        HadFile::open(connection, location);
        DataSet reports(connection);
        reports.open(HadFile::SelectAllReports);
        for (const QString &text : stored) {
            reports.append();
            reports.setString("Address", text);
            reports.post();
        }
        reports.open("Select * from ProjectTab where Address like :FieldValue",
            { { "FieldValue", u'%' + term + u'%' } });
        QStringList addresses;
        for (const QStringList &row : reports.columnTexts({ "Address" }))
            addresses.append(row.at(0));
        QCOMPARE(addresses, found);
        reports.open(HadFile::SelectAllReports);
        QCOMPARE(reports.recordCount(), stored.size());
    }
    if (!db)
        QSKIP(qPrintable("searched the file only: " + TestServerDatabase::unavailableReason()));
}

void TestServerDatabase_::componentRowsKeepTheirOrder()
{
    REQUIRE_TEST_SERVER();
    ReportFile f(Engine::Server, 0);
    Connection &connection = f.connection;
    QList<ComponentRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append(
            { QString::number(i), "部位" + QString::number(41 - i), "", "", QString::number(i), "0", "" });
    // Rows saved again and again reuse the space of deleted ones.
    for (int round = 0; round < 5; ++round) {
        ComponentRows::save(connection, "A", rows);
        ComponentRows::save(connection, "B", rows.mid(round));
    }
    QCOMPARE(ComponentRows::load(connection, "A"), rows);
    QCOMPARE(ComponentRows::load(connection, "B").first().at(ComponentColumn::Part), "部位36");
    connection.execute(
        "update CalcuData set FileNo = :Str where FileNo = :Old", { { "Str", "C" }, { "Old", "A" } });
    QCOMPARE(ComponentRows::load(connection, "C"), rows);
}

namespace {

// count rows with text in every cell but the line number, which counts on
// from first.
QList<ComponentRow> textRows(int count, const QString &text, int first = 1)
{
    QList<ComponentRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({ QString::number(first + i), text, text + QString::number(i), text, text, text, text });
    return rows;
}

// The CalcuData cells stored under a report number in stored order, line
// number first; a stored null reads "NULL".
QList<QStringList> storedRows(const Connection &connection, const QString &fileNo)
{
    QStringList columns { QStringLiteral("PartNumber") };
    columns += ComponentRows::cellColumns();
    QSqlQuery query
        = connection.run(QStringLiteral("select %1 from CalcuData where FileNo = :FileNo order by %2")
                             .arg(columns.join(", "), connection.rowIdName("CalcuData", {})),
            { { "FileNo", fileNo } });
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c)
            row << (query.isNull(c) ? QStringLiteral("NULL") : query.value(c).toString());
        rows.append(row);
    }
    return rows;
}

QList<QStringList> cellLists(const QList<ComponentRow> &rows)
{
    QList<QStringList> lists;
    for (const ComponentRow &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << (cell.isNull() ? QStringLiteral("") : cell);
        lists.append(cells);
    }
    return lists;
}

} // namespace

void TestServerDatabase_::componentRowsAreStoredExactly_data()
{
    addEngineColumn();
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    for (Engine engine : Engines) {
        newEngineRow(engine, "no rows") << 0 << "墙段";
        newEngineRow(engine, "one row") << 1 << "墙段";
        // More than one statement holds on a server, the last one part full.
        newEngineRow(engine, "many rows") << 601 << "墙段";
        for (int i = 0; i < EdgeTexts.size(); ++i)
            newEngineRow(engine, qPrintable(QStringLiteral("text %1").arg(i))) << 3 << EdgeTexts.at(i);
    }
}

// Saving a report's rows replaces its old ones by exactly the given cells,
// in order, with a null cell stored as an empty text; other reports' rows
// stay as they were.
void TestServerDatabase_::componentRowsAreStoredExactly()
{
    FETCH_ENGINE(engine);
    QFETCH(int, count);
    QFETCH(QString, text);
    ReportFile f(engine, 0);
    const QList<ComponentRow> other = textRows(2, "其他");
    ComponentRows::save(f.connection, "A", textRows(5, "旧"));
    ComponentRows::save(f.connection, "B", other);

    const QList<ComponentRow> rows = textRows(count, text, 7);
    ComponentRows::save(f.connection, "A", rows);

    QCOMPARE(storedRows(f.connection, "A"), cellLists(rows));
    QList<ComponentRow> loaded = textRows(count, text);
    for (ComponentRow &row : loaded)
        for (QString &cell : row)
            cell = cell.isNull() ? QStringLiteral("") : cell;
    QCOMPARE(ComponentRows::load(f.connection, "A"), loaded);
    QCOMPARE(storedRows(f.connection, "B"), cellLists(other));
}

// A row refused half way through a save stores none of the new rows and
// keeps the old ones.
void TestServerDatabase_::componentRowsFailingHalfWayKeepTheOldOnes()
{
    FETCH_ENGINE(engine);
    ReportFile f(engine, 0);
    f.connection.execute(engine == Engine::Server
            ? "alter table CalcuData add constraint refused check (ComponentName <> '拒绝')"
            : "create trigger refused before insert on CalcuData when new.ComponentName = '拒绝' "
              "begin select raise(abort, 'refused'); end");
    const QList<ComponentRow> old = textRows(4, "旧");
    ComponentRows::save(f.connection, "A", old);
    QList<ComponentRow> rows = textRows(600, "新");
    rows[450][ComponentColumn::Name] = "拒绝";
    QVERIFY_THROWS_EXCEPTION(AppError, ComponentRows::save(f.connection, "A", rows));
    QCOMPARE(storedRows(f.connection, "A"), cellLists(old));
    // The connection saves again after the failure.
    rows[450][ComponentColumn::Name] = "墙段";
    ComponentRows::save(f.connection, "A", rows);
    QCOMPARE(storedRows(f.connection, "A"), cellLists(rows));
}

void TestServerDatabase_::readOnlyRoleGivesReadOnlyConnection()
{
    REQUIRE_TEST_SERVER();
    TestServerDatabase db;
    ServerSchema::create(db.url());
    db.admin("insert into projecttab (fileno) values ('R-1')");
    db.admin("do $$ begin if not exists (select from pg_roles where rolname = 'hadreader') then "
             "create role hadreader login; end if; end $$");
    db.admin("grant select on projecttab, calcudata to hadreader");
    Connection connection;
    HadFile::open(connection, db.url("hadreader"));
    QVERIFY(connection.isReadOnly());
    DataSet reports(connection);
    reports.open(HadFile::SelectAllReports);
    QCOMPARE(reports.asString("FileNo"), "R-1");
    reports.edit();
    reports.setString("FileNo", "R-2");
    try {
        reports.post();
        QFAIL("a reader stored a report");
    } catch (const AppError &e) {
        QCOMPARE(e.message(),
            QStringLiteral("服务器数据库 ") + db.url("hadreader")
                + QStringLiteral(" 只允许读取, 不能保存修改!"));
    }
    QCOMPARE(reports.storedString("FileNo"), "R-1");
    // Nor can a reader copy reports into the database.
    TestAppDir dir;
    const QString file = dir.filePath("one.had");
    HadFile::createDatabaseFile(file);
    try {
        ReportCopy::copy(file, db.url("hadreader"), ReportCopy::Mode::Append);
        QFAIL("a reader copied reports");
    } catch (const AppError &e) {
        QVERIFY2(e.message().endsWith(QStringLiteral(" 只允许读取, 不能保存修改!")), qPrintable(e.message()));
    }
}

void TestServerDatabase_::copyRoundTripKeepsEveryColumn_data()
{
    QTest::addColumn<bool>("sample");
    QTest::newRow("sample database") << true;
    QTest::newRow("edge texts") << false;
}

void TestServerDatabase_::copyRoundTripKeepsEveryColumn()
{
    REQUIRE_TEST_SERVER();
    QFETCH(bool, sample);
    TestAppDir dir;
    QString source = dir.filePath("edge.had");
    if (sample)
        source = copyOfBuilt(dir, SampleName);
    else
        writeEdgeReports(source);
    // Gaps in the report IDs are kept.
    {
        Connection connection;
        HadFile::open(connection, source);
        DataSet reports(connection);
        reports.open(HadFile::SelectAllReports);
        reports.next();
        reports.deleteRecord();
    }
    TestServerDatabase db;
    QList<int> steps;
    const int copied = ReportCopy::copy(source, db.url(), ReportCopy::Mode::NewOrEmpty,
        [&](int done, int total) { steps.append(done * 1000 + total); });
    QVERIFY(copied > 0);
    QCOMPARE(steps.size(), copied);
    QCOMPARE(steps.last(), copied * 1000 + copied);
    const QString back = dir.filePath("back.had");
    QCOMPARE(ReportCopy::copy(db.url(), back, ReportCopy::Mode::NewOrEmpty), copied);
    for (const QString &table : { HadFile::ProjectTab, HadFile::CalcuData }) {
        const QStringList columns
            = table == HadFile::ProjectTab ? HadFile::projectTabColumns() : HadFile::calcuDataColumns();
        const QList<QVariantList> before = allRows(source, table, columns);
        QCOMPARE(allRows(back, table, columns), before);
        // Types too: a null stays null, a text stays a text.
        const QList<QVariantList> after = allRows(back, table, columns);
        for (int r = 0; r < before.size(); ++r)
            for (int c = 0; c < columns.size(); ++c)
                QCOMPARE(after.at(r).at(c).typeId(), before.at(r).at(c).typeId());
    }
    // The server reads as the file does.
    for (const QString &location : { source, db.url() }) {
        Connection connection;
        HadFile::open(connection, location, Connection::Access::ReadOnly);
        DataSet reports(connection);
        reports.open(HadFile::SelectAllReports);
        reports.last();
        QVERIFY(!reports.asString("FileNo").isNull() || !sample);
    }
    // A report stored on the server after the copy gets a new ID.
    Connection connection;
    HadFile::open(connection, db.url());
    DataSet reports(connection);
    reports.open(HadFile::SelectAllReports);
    reports.append();
    reports.post();
    QCOMPARE(reports.recordCount(), copied + 1);
}

void TestServerDatabase_::copyRefusesFilledTargetAndIsAllOrNothing()
{
    REQUIRE_TEST_SERVER();
    TestAppDir dir;
    const QString source = dir.filePath("edge.had");
    writeEdgeReports(source);
    TestServerDatabase db;
    const int copied = ReportCopy::copy(source, db.url(), ReportCopy::Mode::NewOrEmpty);
    try {
        ReportCopy::copy(source, db.url(), ReportCopy::Mode::NewOrEmpty);
        QFAIL("copied into a filled database");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("中已有鉴定报告; 要加在它们后面, 请用 --append。")),
            qPrintable(e.message()));
    }
    QCOMPARE(ReportCopy::copy(source, db.url(), ReportCopy::Mode::Append), copied);
    // A value the server cannot take stops the copy: nothing of it stays.
    {
        Connection connection;
        HadFile::open(connection, source);
        connection.execute("update ProjectTab set version = 'not a number' where ID = 5");
    }
    QVERIFY_THROWS_EXCEPTION(AppError, ReportCopy::copy(source, db.url(), ReportCopy::Mode::Append));
    Connection connection;
    HadFile::open(connection, db.url());
    DataSet reports(connection);
    reports.open(HadFile::SelectAllReports);
    QCOMPARE(reports.recordCount(), 2 * copied);
    // A new file from a failed copy is not left behind.
    TestServerDatabase empty;
    ServerSchema::create(empty.url());
    const QString target = dir.filePath("none.had");
    QVERIFY_THROWS_EXCEPTION(
        AppError, ReportCopy::copy(empty.url() + "x", target, ReportCopy::Mode::NewOrEmpty));
    QVERIFY(!QFileInfo::exists(target));
}

// A record of unsaved edits names a server database by its URL without the
// password, and finds its report there again; a stored report number that
// no longer matches means the report was deleted.
void TestServerDatabase_::unsavedEditsFindTheirServerReport()
{
    REQUIRE_TEST_SERVER();
    ReportFile f(Engine::Server, 1);

    QUrl withPassword(f.path);
    withPassword.setPassword("secret");
    RecoveryRecord record;
    record.database = DatabaseLocation::identity(withPassword.toString());
    QVERIFY(!record.database.contains("secret"));
    QCOMPARE(record.database, DatabaseLocation::identity(f.path));
    record.row = f.reports.bookmark();
    record.storedNumber = f.current();
    QCOMPARE(RecoveryRecords::target(record), RecoveryRecords::Target::Report);
    record.storedNumber = "2";
    QCOMPARE(RecoveryRecords::target(record), RecoveryRecords::Target::DeletedReport);
}

QTEST_GUILESS_MAIN(TestServerDatabase_)
#include "tst_serverdatabase.moc"

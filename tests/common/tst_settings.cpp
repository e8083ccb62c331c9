// The settings store on real files in a temporary config folder, and the activity log.
#include "Fixture.h"
#include "Settings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void storeRoundTrip()
    {
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME", "ausente"), QStringLiteral("ausente"));
        QVERIFY(Settings::save(Settings::App, "USER", "NOME", "José d'Ávila; \"Zé\" = 1/2 @casa"));
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME"), QStringLiteral("José d'Ávila; \"Zé\" = 1/2 @casa"));
        QVERIFY(Settings::save(Settings::App, "Moeda", "Moeda", "€"));
        QCOMPARE(Settings::get(Settings::App, "Moeda", "Moeda", "R$"), QStringLiteral("€"));
        QVERIFY(Settings::remove(Settings::App, "USER", "NOME"));
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME", "ausente"), QStringLiteral("ausente"));
        QVERIFY(Settings::remove(Settings::App, "USER", "NOME")); // removing an absent value does nothing
        QCOMPARE(Settings::get(Settings::App, "Moeda", "Moeda", "R$"), QStringLiteral("€"));
    }

    void applicationsAreApart()
    {
        Settings::save("Corvanta_temp", "Imagem", "Produto", "/home/ana/foto.jpg");
        QCOMPARE(Settings::get("Corvanta_temp", "Imagem", "Produto"), QStringLiteral("/home/ana/foto.jpg"));
        QCOMPARE(Settings::get(Settings::App, "Imagem", "Produto"), QString());
        QVERIFY(QFileInfo::exists(Settings::folder() + "/Corvanta_temp.ini"));
    }

    void onlyTheUserCanReadIt()
    {
        Settings::save(Settings::App, "Senhas", "Dica", "o nome do gato");
        const QFileInfo file(Settings::folder() + "/ferlano.ini");
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void switchesReadAsNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("value");
        QTest::newRow("never saved") << QString() << 0.0;
        QTest::newRow("1") << "1" << 1.0;
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("2") << "2" << 2.0;
    }
    void switchesReadAsNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(double, value);
        if (!stored.isNull())
            Settings::save(Settings::App, "Auton", "TB", stored);
        QCOMPARE(Settings::number(Settings::App, "Auton", "TB"), value);
    }

    void logLinesAreCrLfThenStampAndMessage()
    {
        QCOMPARE(ActivityLog::text(), QString());
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(ActivityLog::append(" Adicionado caixa 03"));
        QVERIFY(ActivityLog::append(" Excluído caixa 03"));
        const QString log = ActivityLog::text();
        static const QRegularExpression form(QStringLiteral(
            R"(^\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Adicionado caixa 03\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Excluído caixa 03$)"));
        const auto m = form.match(log);
        QVERIFY2(m.hasMatch(), qPrintable(log));
        const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QVERIFY(stamp.secsTo(before) <= 1 && before.secsTo(stamp) <= 2);
        QVERIFY(m.captured(1) <= m.captured(2) || m.captured(1).mid(6, 4) != m.captured(2).mid(6, 4));
    }

private:
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"

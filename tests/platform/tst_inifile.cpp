#include "IniFile.h"
#include "SenhaProtegida.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

class TesteIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void leituraSemDistinguirCaixa_data();
    void leituraSemDistinguirCaixa();
    void escritaPreservaOResto();
    void escritaCriaSecaoEChave();
    void arquivoAusenteOuEstranho();
    void senhaProtegidaIdaEVolta();
    void senhaDigitadaAMaoLidaComoEsta_data();
    void senhaDigitadaAMaoLidaComoEsta();
    void chaveSoDoDono();
    void chaveDeOutraMaquina();

private:
    QTemporaryDir m_dir;
    QString m_ini;
};

void TesteIniFile::init()
{
    m_ini = m_dir.filePath(QStringLiteral("Pele.ini"));
    QFile::remove(m_ini);
    qputenv("SORVANTECA_CHAVE", m_dir.filePath(QStringLiteral("maquina.chave")).toUtf8());
}

void TesteIniFile::leituraSemDistinguirCaixa_data()
{
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("mesma caixa") << "BASE DE DADOS" << "DataBase" << "escola1";
    QTest::newRow("chave de outro programa") << "BASE DE DADOS" << "Database" << "escola1";
    QTest::newRow("secao minuscula") << "base de dados" << "PORTA" << "3307";
    QTest::newRow("espacos ao redor") << "Skin" << "Skin" << "MACOS";
    QTest::newRow("ausente") << "Skin" << "Imagem" << "";
    QTest::newRow("comentario nao e chave") << "Skin" << ";Antiga" << "";
}

void TesteIniFile::leituraSemDistinguirCaixa()
{
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Skin]\r\n  Skin =  MACOS  \r\n;Antiga=x\r\n[BASE DE DADOS]\r\nDataBase=escola1\r\nporta=3307\r\n");
    f.close();
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, esperado);
    IniFile ini(m_ini);
    QVERIFY(ini.carrega());
    QCOMPARE(ini.le(secao, chave), esperado);
}

void TesteIniFile::escritaPreservaOResto()
{
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; configurado pela secretaria\n[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nDataBase=escola1\nServidor=srv\n\n[Outra]\nX=1\n");
    f.close();
    QVERIFY(escreveIni(m_ini, QStringLiteral("base de dados"), QStringLiteral("DATABASE"), QStringLiteral("escola2")));
    QVERIFY(escreveIni(m_ini, QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), QStringLiteral("3306")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("; configurado pela secretaria\n[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nDataBase=escola2\n"
                            "Servidor=srv\nPorta=3306\n\n[Outra]\nX=1\n"));
}

void TesteIniFile::escritaCriaSecaoEChave()
{
    IniFile ini(m_ini);
    QVERIFY(ini.carrega());
    ini.escreve(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor"), QStringLiteral("localhost"));
    ini.escreve(QStringLiteral("Atualizado"), QStringLiteral("Data"), QStringLiteral("01/02/2022"));
    ini.escreve(QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), QStringLiteral("3306"));
    QVERIFY(ini.grava());
    IniFile relido(m_ini);
    QVERIFY(relido.carrega());
    QCOMPARE(relido.le(QStringLiteral("base de dados"), QStringLiteral("porta")), QStringLiteral("3306"));
    QCOMPARE(relido.le(QStringLiteral("ATUALIZADO"), QStringLiteral("data")), QStringLiteral("01/02/2022"));
    QCOMPARE(relido.texto(), QStringLiteral("[BASE DE DADOS]\nServidor=localhost\nPorta=3306\n\n[Atualizado]\nData=01/02/2022\n"));
}

void TesteIniFile::arquivoAusenteOuEstranho()
{
    IniFile ausente(m_dir.filePath(QStringLiteral("nao-existe.ini")));
    QVERIFY(ausente.carrega());
    QCOMPARE(ausente.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor"), QStringLiteral("x")), QStringLiteral("x"));

    // Garbage and Latin-1 text: nothing crashes, the readable keys are read.
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02lixo sem igual\n[BASE DE DADOS\nServidor=a\n[BASE DE DADOS]\nUsuario=Jo\xe3o\n=sem chave\n");
    f.close();
    IniFile ini(m_ini);
    QVERIFY(ini.carrega());
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Usuario")), QStringLiteral("João"));
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor")), QString());
}

void TesteIniFile::senhaProtegidaIdaEVolta()
{
    for (const QString &senha : {QStringLiteral("plovindre"), QStringLiteral("@Torvinlah"), QStringLiteral("çãõ=;[] "), QString()}) {
        const auto protegida = SenhaProtegida::protege(senha);
        QVERIFY(protegida.has_value());
        QVERIFY(!protegida->contains(senha) || senha.isEmpty());
        QCOMPARE(SenhaProtegida::desprotege(*protegida), senha);
    }
    // Two seals of one password differ (random nonce), so the file never shows equal passwords.
    QVERIFY(*SenhaProtegida::protege(QStringLiteral("abc")) != *SenhaProtegida::protege(QStringLiteral("abc")));
}

void TesteIniFile::senhaDigitadaAMaoLidaComoEsta_data()
{
    QTest::addColumn<QString>("valor");
    QTest::newRow("texto simples") << "minhasenha";
    QTest::newRow("parece base64") << "YWJjZGVmZ2hpamtsbW5vcHFyc3R1dnd4eXoxMjM0NTY3ODkwYWJjZGVm";
    QTest::newRow("base64 curto") << "QUJD";
    QTest::newRow("vazio") << "";
}

void TesteIniFile::senhaDigitadaAMaoLidaComoEsta()
{
    QFETCH(QString, valor);
    QCOMPARE(SenhaProtegida::desprotege(valor), valor);
    QVERIFY(!SenhaProtegida::estaProtegida(valor));
}

void TesteIniFile::chaveSoDoDono()
{
    QVERIFY(SenhaProtegida::protege(QStringLiteral("x")).has_value());
    QFile chave(SenhaProtegida::arquivoChave());
    QVERIFY(chave.exists());
    // Its owner and the group of the program's users read it; nobody else.
    QCOMPARE(chave.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(chave.permissions() & QFileDevice::ReadGroup);
}

void TesteIniFile::chaveDeOutraMaquina()
{
    const QString protegida = *SenhaProtegida::protege(QStringLiteral("segredo"));
    // Another installation's key: the value cannot be unsealed, and says so.
    qputenv("SORVANTECA_CHAVE", m_dir.filePath(QStringLiteral("outra.chave")).toUtf8());
    QVERIFY(SenhaProtegida::protege(QStringLiteral("y")).has_value());
    QCOMPARE(SenhaProtegida::abre(protegida).forma, SenhaProtegida::Forma::Ilegivel);
    QCOMPARE(SenhaProtegida::desprotege(protegida), QString());
    QVERIFY(!SenhaProtegida::estaProtegida(protegida));
}

QTEST_GUILESS_MAIN(TesteIniFile)
#include "tst_inifile.moc"

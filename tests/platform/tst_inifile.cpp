/*
 * Tests IniFile, which reads and rewrites settings files, and SenhaProtegida, which seals the
 * passwords kept in them. The IniFile tests write raw bytes to Pele.ini, load them, and check the
 * values, the error text or the exact bytes after a write. One further test walks the settings
 * files in the source folder and checks their form. The password tests seal and open values with a
 * key file whose path comes from an environment variable, which init() points into the temporary
 * folder before each test.
 */
#include "IniFile.h"
#include "SenhaProtegida.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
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
    void utf16ComMarca_data();
    void utf16ComMarca();
    void naoEntendidoFicaComoEsta_data();
    void naoEntendidoFicaComoEsta();
    void arquivosEntregues();
    void senhaProtegidaIdaEVolta();
    void senhaDigitadaAMaoLidaComoEsta_data();
    void senhaDigitadaAMaoLidaComoEsta();
    void chaveSoDoDono();
    void chaveDeOutraMaquina();

private:
    // One folder serves the whole run: init() removes the settings file each time, but a key file
    // made by one test is still there for the next.
    QTemporaryDir m_dir;
    QString m_ini;
};

void TesteIniFile::init()
{
    m_ini = m_dir.filePath(QStringLiteral("Pele.ini"));
    QFile::remove(m_ini);
    // Keeps the tests away from the machine's real key, and undoes the change
    // chaveDeOutraMaquina() makes to the same variable.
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
    // Asking for the key with its semicolon shows that comment lines are skipped; a parser that
    // merely split lines at "=" would return "x".
    QTest::newRow("comentario nao e chave") << "Skin" << ";Antiga" << "";
}

void TesteIniFile::leituraSemDistinguirCaixa()
{
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Mixes CRLF line ends, spaces around key and value, a comment and a lower-case key, so each
    // data row exercises a different part of the reader.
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
    // Section and key are given in another case: the existing line must take the value and keep
    // its own spelling, DataBase, instead of gaining a second line.
    QVERIFY(escreveIni(m_ini, QStringLiteral("base de dados"), QStringLiteral("DATABASE"), QStringLiteral("escola2")));
    // A key not yet present goes right after the section's last key, before the blank line that
    // separates it from [Outra].
    QVERIFY(escreveIni(m_ini, QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), QStringLiteral("3306")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("; configurado pela secretaria\n[Skin]\nSkin=MACOS\n\n[BASE DE DADOS]\nDataBase=escola2\n"
                            "Servidor=srv\nPorta=3306\n\n[Outra]\nX=1\n"));
}

void TesteIniFile::escritaCriaSecaoEChave()
{
    IniFile ini(m_ini);
    // The file does not exist yet, and loading it still succeeds with empty content; that is how a
    // new file gets started.
    QVERIFY(ini.carrega());
    ini.escreve(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor"), QStringLiteral("localhost"));
    ini.escreve(QStringLiteral("Atualizado"), QStringLiteral("Data"), QStringLiteral("01/02/2022"));
    // By now [Atualizado] is the last section, so this key has to be inserted in the middle of the
    // text, not appended at its end.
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

    // Odd lines and Latin-1 text: the readable keys are read, and a write keeps Latin-1.
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The header without its closing bracket opens no section, so Servidor belongs to none and
    // reads as empty. The byte 0xE3 followed by "o" is not valid UTF-8, which leaves Latin-1,
    // where it is "ã".
    f.write("lixo sem igual\n[BASE DE DADOS\nServidor=a\n[BASE DE DADOS]\nUsuario=Jo\xe3o\n=sem chave\n");
    f.close();
    IniFile ini(m_ini);
    QVERIFY(ini.carrega());
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Usuario")), QStringLiteral("João"));
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor")), QString());
    QVERIFY(escreveIni(m_ini, QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), QStringLiteral("3306")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The write must keep the 0xE3 byte and the line with no key name; Porta lands after that
    // line, the last one of the section.
    QVERIFY(f.readAll().contains("Usuario=Jo\xe3o\n=sem chave\nPorta=3306\n"));
}

// Encodes text with its byte-order mark. It builds both the input and the expected output, so the
// comparison after a write covers the mark as well.
static QByteArray utf16(const QString &texto, QStringConverter::Encoding e)
{
    QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
    return enc.encode(texto);
}

void TesteIniFile::utf16ComMarca_data()
{
    QTest::addColumn<int>("codificacao");
    QTest::newRow("UTF-16 LE") << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << int(QStringConverter::Utf16BE);
}

void TesteIniFile::utf16ComMarca()
{
    // Windows' Notepad saves "Unicode" as UTF-16 with a byte-order mark.
    QFETCH(int, codificacao);
    const auto e = QStringConverter::Encoding(codificacao);
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(utf16(QStringLiteral("[BASE DE DADOS]\r\nServidor=secretaria\r\nUsuario=João\r\n"), e));
    f.close();
    IniFile ini(m_ini);
    QVERIFY(ini.carrega());
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor")), QStringLiteral("secretaria"));
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Usuario")), QStringLiteral("João"));

    // A key written keeps the file in its encoding.
    ini.escreve(QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta"), QStringLiteral("3306"));
    QVERIFY(ini.grava());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The input had CRLF line ends and the expected text has LF: a write keeps the encoding and
    // the mark but normalizes the line ends.
    QCOMPARE(f.readAll(), utf16(QStringLiteral("[BASE DE DADOS]\nServidor=secretaria\nUsuario=João\nPorta=3306\n"), e));
}

void TesteIniFile::naoEntendidoFicaComoEsta_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("motivo");
    // The length is given because the data holds null bytes, where a plain literal would end. The
    // literal is split after \x7f so that the E is not read as one more hex digit.
    QTest::newRow("lixo binário") << QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00[BASE DE DADOS]\n", 20)
                                  << "não é um arquivo de texto";
    // Four characters of two bytes each. Without the mark the null bytes are what the reader sees,
    // so the file counts as not being text.
    QTest::newRow("UTF-16 sem marca") << QByteArray("[\0B\0]\0\n\0", 8) << "não é um arquivo de texto";
    // After the mark and "[" comes 00 DC, a low surrogate with no high one before it, so the
    // encoding is recognized but the text is malformed.
    QTest::newRow("UTF-16 partido") << QByteArray("\xFF\xFE[\0\x00\xDC" "A\0\n\0", 10)
                                    << "o texto do arquivo não está codificado corretamente";
    QTest::newRow("linha absurda") << ("[BASE DE DADOS]\nServidor=" + QByteArray(300000, 'x') + "\n")
                                   << "a linha 2 é longa demais";
    // 3 << 20 is 3145728 bytes in a single line. That line is too long as well, yet the size is
    // the reason expected, so the size has to be checked first.
    QTest::newRow("megabytes") << QByteArray(3 << 20, 'x') << "o arquivo é grande demais";
}

void TesteIniFile::naoEntendidoFicaComoEsta()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, motivo);
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();

    IniFile ini(m_ini);
    QVERIFY(!ini.carrega());
    QVERIFY2(ini.erro().startsWith(QStringLiteral("O arquivo Pele.ini não pôde ser lido: ") + motivo), qPrintable(ini.erro()));
    QVERIFY2(ini.erro().contains(QStringLiteral("Ele está em ") + m_dir.path()), qPrintable(ini.erro()));
    // Setting a value after a failed load is harmless in memory, but grava() must refuse: writing
    // would replace content that was not understood with just this key.
    ini.escreve(QStringLiteral("BASE DE DADOS"), QStringLiteral("Servidor"), QStringLiteral("localhost"));
    QVERIFY(!ini.grava());
    // The one-call helper must refuse as well, since it would otherwise destroy the same file.
    QVERIFY(!escreveIni(m_ini, QStringLiteral("Atualizado"), QStringLiteral("Data"), QStringLiteral("01/01/1900")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == conteudo);
}

void TesteIniFile::arquivosEntregues()
{
    // Every settings file delivered beside the programs: each line a comment, a section or
    // a key, and each known key read from its own section.
    const QMap<QString, QMap<QString, QStringList>> chaves{
        {QStringLiteral("padroes.ini"),
         {{QStringLiteral("Instalacao"),
           {QStringLiteral("EmailSuporte"), QStringLiteral("SenhaBancoInstalador"), QStringLiteral("SenhaBanco"),
            QStringLiteral("SenhaAdministrador"), QStringLiteral("PaginaBusca")}},
          {QStringLiteral("Atualizacao"),
           {QStringLiteral("ServidorFTP"), QStringLiteral("PortaFTP"), QStringLiteral("UsuarioFTP"),
            QStringLiteral("SenhaFTP"), QStringLiteral("ChavePublica"), QStringLiteral("CertificadoCA"),
            QStringLiteral("TempoLimite"), QStringLiteral("VelocidadeMinima")}},
          {QStringLiteral("Declaracao"), {QStringLiteral("CitacaoContinuum")}}}},
    };
    // SORVANTECA_FONTES is a macro the build must define as a string literal with the source
    // folder.
    QDir raiz(QStringLiteral(SORVANTECA_FONTES));
    const QStringList entregues = raiz.entryList({QStringLiteral("*.ini"), QStringLiteral("*.cfg")}, QDir::Files);
    // Guards the loop: with a wrong folder the list would be empty and the test would pass without
    // checking anything.
    QVERIFY(entregues.contains(QStringLiteral("padroes.ini")));
    // Four forms are accepted: blank, comment, section, key. Comments may be indented, but
    // sections and keys must start in the first column, and nothing may follow a section's closing
    // bracket.
    const QRegularExpression linhaValida(QStringLiteral("^(\\s*|\\s*[;#].*|\\[[^\\]]+\\]|[A-Za-z][A-Za-z0-9_]*=.*)$"));
    for (const QString &nome : entregues) {
        IniFile ini(raiz.filePath(nome));
        QVERIFY2(ini.carrega(), qPrintable(ini.erro()));
        // Indexed by key name alone, so a name may appear once per file even across different
        // sections.
        QMap<QString, QString> secaoDaChave;
        QString secao;
        const QStringList linhas = ini.texto().split(u'\n');
        for (int i = 0; i < linhas.size(); ++i) {
            const QString &l = linhas.at(i);
            QVERIFY2(linhaValida.match(l).hasMatch(), qPrintable(nome + QStringLiteral(":%1: ").arg(i + 1) + l));
            // The pattern has ensured that the bracket closes the line, so dropping one character
            // at each end leaves the name: "[Instalacao]" has 12 characters and gives the 10 of
            // "Instalacao".
            if (l.startsWith(u'['))
                secao = l.mid(1, l.size() - 2);
            else if (!l.isEmpty() && !l.startsWith(u';') && !l.startsWith(u'#')) {
                // Cut at the first "=", so a value may itself contain that sign.
                const QString chave = l.left(l.indexOf(u'='));
                QVERIFY2(!secao.isEmpty(), qPrintable(nome + QStringLiteral(": chave fora de seção: ") + chave));
                QVERIFY2(!secaoDaChave.contains(chave), qPrintable(nome + QStringLiteral(": chave repetida: ") + chave));
                secaoDaChave.insert(chave, secao);
            }
        }
        // A file without an entry in the table gets an empty map and passes with the checks on its
        // form alone.
        const auto esperadas = chaves.value(nome);
        for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
            for (const QString &chave : it.value())
                QVERIFY2(secaoDaChave.value(chave) == it.key(),
                         qPrintable(nome + QStringLiteral(": ") + chave + QStringLiteral(" em [")
                                    + secaoDaChave.value(chave) + QStringLiteral("], esperada em [") + it.key() + u']'));
    }
}

void TesteIniFile::senhaProtegidaIdaEVolta()
{
    // The third password holds characters with a meaning in a settings file and ends in a space,
    // which trimming would lose.
    for (const QString &senha : {QStringLiteral("plovindre"), QStringLiteral("@Torvinlah"), QStringLiteral("çãõ=;[] "), QString()}) {
        const auto protegida = SenhaProtegida::protege(senha);
        QVERIFY(protegida.has_value());
        // Any text contains the empty string, so the empty password is exempt from this check.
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
    // Valid Base64 but not made by protege(): the value must come back as typed, so decoding
    // cleanly cannot be taken as proof of a seal.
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
    // Sealing something creates the key file if there is none yet, so the test also works when run
    // alone.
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
    // Sealing here creates the second key. Without it the test would meet an absent key rather
    // than a different one.
    QVERIFY(SenhaProtegida::protege(QStringLiteral("y")).has_value());
    QCOMPARE(SenhaProtegida::abre(protegida).forma, SenhaProtegida::Forma::Ilegivel);
    // A sealed value that cannot be opened gives an empty password, unlike a hand-typed one, which
    // is returned as it stands; the sealed text must not be used as if it were the password.
    QCOMPARE(SenhaProtegida::desprotege(protegida), QString());
    // So estaProtegida() means sealed and readable with the present key, not merely sealed in
    // form.
    QVERIFY(!SenhaProtegida::estaProtegida(protegida));
}

// No widgets or fonts are used, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TesteIniFile)
#include "tst_inifile.moc"

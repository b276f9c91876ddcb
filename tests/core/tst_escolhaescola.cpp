/*
 * Checks the path of a school profile from the bytes of Configura.cfg to the connection settings
 * in Contexto(). The parser is tested alone on raw bytes, then through the Tf_Escola window, which
 * reads the file when built, so the file is written first. Last comes EscolheEscola, which runs
 * that window and returns whether the program may go on. Choosing a school copies its profile into
 * the BD fields, while ending sets EncerraEscola and leaves them alone. Contexto() is global and
 * no cleanup resets it here, so tests that depend on it fill it themselves.
 */
#include "BancoTeste.h"
#include "Contexto.h"
#include "EscolhaEscola.h"
#include "Mensagens.h"
#include "SenhaProtegida.h"

#include <QDir>
#include <QLabel>
#include <QStringEncoder>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Joins the fields in the order of the file's lines. An empty field leaves two bars together or
// one at the end, so missing values remain visible in a comparison.
QString perfilTexto(const PerfilEscola &p)
{
    return QStringList{p.nome, p.servidor, p.banco, p.porta, p.usuario, p.senha}.join(u'|');
}

QStringList perfisTexto(const QList<PerfilEscola> &l)
{
    QStringList r;
    for (const PerfilEscola &p : l)
        r << perfilTexto(p);
    return r;
}

// A profile is a '#' line with the name, then server, database, port, user and password, one per
// line. Only the second password varies, so a test can store it plain or protected.
QByteArray doisPerfis(const QString &senhaB)
{
    return (QStringLiteral("// rede municipal\n#Escola Alfa\nsrv-a\nescola_a\n3306\nsecretaria\nsenhaA\n"
                           "#Escola Beta\nsrv-b\nescola_b\n3307\ndiretor\n")
            + senhaB + u'\n')
        .toUtf8();
}

// Server, database, user and password differ from those of both profiles in doisPerfis, so a
// copied profile can be told from untouched settings.
void preencheContexto()
{
    TContextoTrabalho &c = Contexto();
    c.reinicia();
    c.BDServidor = QStringLiteral("localhost");
    c.BDDatabase = QStringLiteral("sorvantec");
    c.BDPorta = QStringLiteral("3306");
    c.BDUsuario = QStringLiteral("root");
    c.BDSenha = QStringLiteral("original");
}

QStringList conexaoDoContexto()
{
    const TContextoTrabalho &c = Contexto();
    return {c.BDServidor, c.BDDatabase, c.BDPorta, c.BDUsuario, c.BDSenha};
}

} // namespace

class TesteEscolhaEscola : public QObject
{
    Q_OBJECT
private slots:
    void leArquivo_data();
    void leArquivo();
    void limiteDePerfis();
    void acessoCopiaPerfil_data();
    void acessoCopiaPerfil();
    void acessoSemSelecao();
    void encerra();
    void escolheEscola();
    void arquivoSemEscola_data();
    void arquivoSemEscola();
    void fechaConexaoCompartilhada();
};

void TesteEscolhaEscola::leArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("comentário e um perfil")
        << QByteArray("// escolas da rede\n#Escola Municipal A\n  10.0.0.5  \nescola_a\n 3306\nsecretaria\nsegredo \n")
        << QStringList{"Escola Municipal A|10.0.0.5|escola_a|3306|secretaria|segredo"};
    QTest::newRow("espaços do nome ficam, CRLF")
        << QByteArray("#  Escola B  \r\nsrv\r\nbanco_b\r\n3306\r\nroot\r\nx\r\n")
        << QStringList{"  Escola B  |srv|banco_b|3306|root|x"};
    QTest::newRow("linhas que faltam no fim") << QByteArray("#Escola C\nsrv\nbanco_c")
                                              << QStringList{"Escola C|srv|banco_c|||"};
    // The five lines after a name are values whatever they hold: "#srv" opens no profile,
    // "//banco" is no comment, and the three blank lines are an empty port, user and password.
    // Only then does "#B" start the next profile.
    QTest::newRow("valores tomados como vêm")
        << QByteArray("#A\n#srv\n//banco\n\n\n\n#B\ns\nb\np\nu\nk\n")
        << QStringList{"A|#srv|//banco|||", "B|s|b|p|u|k"};
    // Outside a profile, lines without a leading '#' are skipped, such as "solta", which follows
    // the fifth value of A.
    QTest::newRow("linhas soltas e comentários entre perfis")
        << QByteArray("texto solto\n//#comentado\n//outro\n#A\n1\n2\n3\n4\n5\nsolta\n#B\n6\n7\n8\n9\n10\n")
        << QStringList{"A|1|2|3|4|5", "B|6|7|8|9|10"};
    QTest::newRow("arquivo vazio") << QByteArray() << QStringList();
    // The bytes e3 and e9 are ã and é in Latin-1 but form no valid UTF-8 here, so the parser has
    // to fall back to Latin-1.
    QTest::newRow("arquivo em Latin-1") << QByteArray("#Escola S\xe3o Jos\xe9\ns\nb\np\nu\nk\n")
                                        << QStringList{QStringLiteral("Escola São José|s|b|p|u|k")};
    {
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 com marca") << QByteArray(utf16.encode(QStringLiteral("#Escola São José\r\ns\r\nb\r\np\r\nu\r\nk\r\n")))
                                          << QStringList{QStringLiteral("Escola São José|s|b|p|u|k")};
    }
    // The explicit length keeps the NUL bytes; without it the array would end at the first one and
    // repeat the empty-file case.
    QTest::newRow("arquivo ilegível") << QByteArray("\x00\x01\xff\xfe\x80 #x\n\x00#\n", 12) << QStringList();
}

void TesteEscolhaEscola::leArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, esperado);
    QCOMPARE(perfisTexto(lePerfisEscola(conteudo)), esperado);
}

// Of 33 profiles the first 31 are kept, in the list and in perfis() alike. Row 30 counts from
// zero, so it is "Escola 31", and schools 32 and 33 are dropped.
void TesteEscolhaEscola::limiteDePerfis()
{
    PastaProgramaTeste pasta;
    QByteArray texto;
    for (int i = 1; i <= 33; ++i)
        texto += QStringLiteral("#Escola %1\ns%1\nb%1\n3306\nu\nk\n").arg(i).toUtf8();
    pasta.escreve(QStringLiteral("Configura.cfg"), texto);

    Tf_Escola janela;
    QCOMPARE(janela.perfis().size(), 31);
    QCOMPARE(janela.ListBox1->count(), 31);
    QCOMPARE(janela.ListBox1->item(30)->text(), QStringLiteral("Escola 31"));
    QCOMPARE(janela.perfis().last().banco, QStringLiteral("b31"));
}

void TesteEscolhaEscola::acessoCopiaPerfil_data()
{
    QTest::addColumn<bool>("protegida");
    QTest::newRow("senha em claro") << false;
    QTest::newRow("senha protegida") << true;
}

// Runs once with the password plain in the file and once protected. Both must end with the plain
// password in Contexto(), so the window has to undo the protection when it copies the profile.
void TesteEscolhaEscola::acessoCopiaPerfil()
{
    QFETCH(bool, protegida);
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    preencheContexto();
    QString senha = QStringLiteral("Beta#2024");
    if (protegida) {
        const auto selada = SenhaProtegida::protege(senha);
        QVERIFY(selada && *selada != senha);
        senha = *selada;
    }
    pasta.escreve(QStringLiteral("Configura.cfg"), doisPerfis(senha));

    Tf_Escola janela;
    janela.show();
    QCOMPARE(janela.ListBox1->count(), 2);
    janela.ListBox1->setCurrentRow(1);
    // The information box shows the profile, never its password.
    QCOMPARE(janela.LabelServidor->text(), QStringLiteral("Servidor: srv-b"));
    QCOMPARE(janela.LabelPorta->text(), QStringLiteral("Porta: 3307"));
    QCOMPARE(janela.LabelBase->text(), QStringLiteral("Database: escola_b"));
    QCOMPARE(janela.LabelUsuario->text(), QStringLiteral("UserID: diretor"));
    // Looks through every label of the window, not just the four compared above.
    for (const QLabel *l : janela.findChildren<QLabel *>())
        QVERIFY(!l->text().contains(QStringLiteral("Beta#2024")));

    QTest::mouseClick(janela.Button1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QVERIFY(!janela.isVisible());
    QCOMPARE(conexaoDoContexto(), (QStringList{"srv-b", "escola_b", "3307", "diretor", "Beta#2024"}));
    QVERIFY(!Contexto().EncerraEscola);
}

void TesteEscolhaEscola::acessoSemSelecao()
{
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    preencheContexto();
    pasta.escreve(QStringLiteral("Configura.cfg"), doisPerfis(QStringLiteral("k")));

    Tf_Escola janela;
    janela.show();
    // Nothing is selected on opening, so the caption stands without a value.
    QCOMPARE(janela.LabelServidor->text(), QStringLiteral("Servidor:"));
    QTest::mouseClick(janela.Button1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione a escola para acesso a base de dados")});
    QVERIFY(janela.isVisible());
    QCOMPARE(conexaoDoContexto(), (QStringList{"localhost", "sorvantec", "3306", "root", "original"}));

    // Escape does not close the window without a choice.
    QTest::keyClick(&janela, Qt::Key_Escape);
    QVERIFY(janela.isVisible());
}

void TesteEscolhaEscola::encerra()
{
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    preencheContexto();
    pasta.escreve(QStringLiteral("Configura.cfg"), doisPerfis(QStringLiteral("k")));

    Tf_Escola janela;
    janela.show();
    // A school is selected on purpose: ending must not copy it.
    janela.ListBox1->setCurrentRow(0);
    QTest::mouseClick(janela.Button2, Qt::LeftButton);
    QVERIFY(Contexto().EncerraEscola);
    QVERIFY(!janela.isVisible());
    // Rejected is also the result a dialog starts with, so the flag and the hidden window are what
    // prove that the button acted.
    QCOMPARE(janela.result(), int(QDialog::Rejected));
    QCOMPARE(conexaoDoContexto(), (QStringList{"localhost", "sorvantec", "3306", "root", "original"}));
    QCOMPARE(msgs.textos(), QStringList());
}

void TesteEscolhaEscola::escolheEscola()
{
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    preencheContexto();

    // Without Configura.cfg no window is shown and Pele.ini's settings stay.
    QVERIFY(EscolheEscola(nullptr));
    QVERIFY(!f_Escola);
    QCOMPARE(Contexto().BDDatabase, QStringLiteral("sorvantec"));

    pasta.escreve(QStringLiteral("Configura.cfg"), doisPerfis(QStringLiteral("k")));
    // Queued before the call because EscolheEscola blocks until the window closes; the timer fires
    // inside its event loop, when f_Escola exists.
    QTimer::singleShot(0, [] {
        QVERIFY(f_Escola && f_Escola->isVisible());
        f_Escola->ListBox1->setCurrentRow(0);
        // A double click in the list is "Acesso".
        emit f_Escola->ListBox1->itemDoubleClicked(f_Escola->ListBox1->item(0));
    });
    QVERIFY(EscolheEscola(nullptr));
    QVERIFY(!f_Escola);
    QCOMPARE(Contexto().BDDatabase, QStringLiteral("escola_a"));

    // The same file is offered again, this time answered with the button that ends the program, so
    // the result is false.
    QTimer::singleShot(0, [] { f_Escola->Button2->click(); });
    QVERIFY(!EscolheEscola(nullptr));
    QVERIFY(!f_Escola);
    QCOMPARE(msgs.textos(), QStringList());
}

void TesteEscolhaEscola::arquivoSemEscola_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("vazio") << QByteArray() << "o arquivo está vazio";
    QTest::newRow("só comentários") << QByteArray("// nenhuma escola ainda\n") << "nenhuma escola encontrada";
    QTest::newRow("binário") << QByteArray("\x00\x01\xff\xfe\x80 #x\n\x00#\n", 12) << "não é um arquivo de texto";
    // 8 << 20 is 8388608 bytes in a single line; the size of the file is reported, not the length
    // of the line.
    QTest::newRow("linha de megabytes") << ("#Escola\n" + QByteArray(8 << 20, 'x')) << "o arquivo é grande demais";
    QTest::newRow("linha longa demais") << ("#Escola\n" + QByteArray(100000, 'x') + "\nb\n") << "a linha 2 é longa demais";
}

void TesteEscolhaEscola::arquivoSemEscola()
{
    // Instead of an empty list: the message names the file and its folder, and the program ends.
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, motivo);
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    preencheContexto();
    pasta.escreve(QStringLiteral("Configura.cfg"), conteudo);
    bool mostrou = false;
    // If a window did open, this closes it so that EscolheEscola can return, and the flag then
    // fails the test instead of leaving it blocked.
    QTimer::singleShot(0, [&mostrou] {
        if (f_Escola && f_Escola->isVisible()) {
            mostrou = true;
            f_Escola->Button2->click();
        }
    });
    QVERIFY(!EscolheEscola(nullptr));
    QVERIFY(!mostrou);
    QVERIFY(Contexto().EncerraEscola);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("O arquivo Configura.cfg não pôde ser lido: ") + motivo),
             qPrintable(msgs.ultimo()));
    // The last character of the path is cut before the search, so a message naming the folder
    // without a closing separator still matches.
    QVERIFY2(msgs.ultimo().contains(QDir::toNativeSeparators(pasta.caminho()).chopped(1)), qPrintable(msgs.ultimo()));
    // The unreadable file must stay byte for byte as it was.
    QCOMPARE(pasta.le(QStringLiteral("Configura.cfg")), conteudo);
    QCOMPARE(Contexto().BDDatabase, QStringLiteral("sorvantec"));
}

// Opening the window must close the shared connection. Copies of a QSqlDatabase refer to the same
// connection, so the handle held here sees it close.
void TesteEscolhaEscola::fechaConexaoCompartilhada()
{
    BancoTeste banco(false);
    PastaProgramaTeste pasta;
    pasta.escreve(QStringLiteral("Configura.cfg"), doisPerfis(QStringLiteral("k")));
    {
        QSqlDatabase compartilhada = banco.outraConexao(QStringLiteral("ADConnection"));
        QVERIFY(compartilhada.isOpen());
        Tf_Escola janela;
        janela.show();
        QVERIFY(!compartilhada.isOpen());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
}

QTEST_MAIN(TesteEscolhaEscola)
#include "tst_escolhaescola.moc"

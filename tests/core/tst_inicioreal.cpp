// The whole start of the main program through the real wiring of main(): schema update,
// data modules, login, year settings and rights, on a database made by the setup scripts.
#include "ApoioPrincipal.h"

#include "AtualizaEsquema.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "IniFile.h"
#include "Inicio.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "Principal.h"

#include <QAction>

using namespace Apoio;

class TesteInicioReal : public QObject
{
    Q_OBJECT
private slots:
    void init() { novaExecucao(); }
    void inicioEEncerramento();
    void peleRuimPrimeiraMensagem_data();
    void peleRuimPrimeiraMensagem();
};

void TesteInicioReal::inicioEEncerramento()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    apontaParaBanco(banco, pasta, QStringLiteral("Segredo#9"));
    QVERIFY(banco.exec(QStringLiteral("INSERT INTO tmensagens (Data, Hora, Assunto, Mensagem) VALUES (CURDATE(), '08:00', 'Reunião', 'Pauta')")));

    LigaModulosPrincipais();
    RegistraJanelasCore();
    Mensagens::Gravador msgs;
    // A machine set up in Brazilian Portuguese: the run still writes "1234.5".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TF_Inicio splash;
    F_Inicio = &splash;
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(&splash));
    F_Inicio = nullptr;
    QVERIFY(Dm_Base != nullptr);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    QCOMPARE(principal->locale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));

    principal->show();
    // The schema update window runs its own loop first: wait for the login window to show.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&espera] {
        if (TF_Senha *s = janelaSenha()) {
            espera.stop();
            confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        }
    });
    espera.start(50);
    QVERIFY(principal->inicia());
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));

    // The schema update ran on this database and kept its date for it.
    IniFile ini(pasta.caminho(QStringLiteral("Pele.ini")));
    QVERIFY(ini.carrega());
    QVERIFY(!ini.le(QStringLiteral("Atualizado"), TForm171::chaveData(Contexto().parametrosConexao())).isEmpty());
    // Every table of the data module is open, and reads the database.
    QVERIFY(Dm_Base->TAluno->Active());
    QVERIFY(Dm_Base->TConf->Active());
    QCOMPARE(Dm_Base->TEmpresa->RecordCount(), 1);
    // Year settings loaded for the working year, with the school record's defaults.
    const int ano = QDate::currentDate().year();
    QCOMPARE(Contexto().AnoBase, ano);
    QCOMPARE(Contexto().MediaAno, 5.0);
    QCOMPARE(Contexto().DiasLetivosAno, 200);
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tanounidade where Ano = %1").arg(ano)).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 1);
    QCOMPARE(Contexto().MsgAssunto[1], QStringLiteral("Reunião"));
    // The administrator's menus that have windows are enabled.
    QAction *mensagens = principal->acao({QStringLiteral("Utilitários"), QStringLiteral("Mensagens ")});
    QVERIFY(mensagens);
    QVERIFY(mensagens->isEnabled());

    principal->close();
    QCOMPARE(banco.valor(QStringLiteral("select Conectado from tsenha where Usuario = 'ADMIN'")).toString(), QStringLiteral("N"));
    QVERIFY(banco.valor(QStringLiteral("select UData_F from tsenha where Usuario = 'ADMIN'")).toDate().isValid());
    QVERIFY(!Dm_Base->TAluno->Active());
}

void TesteInicioReal::peleRuimPrimeiraMensagem_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("inicio");  // the start of the one message
    QTest::addColumn<QString>("contem");  // what else it must name
    QTest::newRow("lixo") << QByteArray("\x00\x01\x02\x03binario\xff", 12)
                          << "O arquivo Pele.ini não pôde ser lido: não é um arquivo de texto" << "Ele está em ";
    QTest::newRow("porta que não é número")
        << QByteArray("[BASE DE DADOS]\nServidor=127.0.0.1\nPorta=33o6\nDatabase=escola\nUsuario=u\nSenha=s\nBackup=SIM\n")
        << "O valor Porta=\"33o6\" não é um número de porta em [BASE DE DADOS] do arquivo Pele.ini" << "Pele.ini";
    QTest::newRow("servidor com espaço")
        << QByteArray("[BASE DE DADOS]\nServidor=servidor da escola\nPorta=3306\nDatabase=escola\nUsuario=u\nSenha=s\nBackup=SIM\n")
        << "O valor Servidor=\"servidor da escola\" não é um nome de servidor em [BASE DE DADOS] do arquivo Pele.ini"
        << "Pele.ini";
}

void TesteInicioReal::peleRuimPrimeiraMensagem()
{
    // The first message of a bad Pele.ini names the file, where it is, and the value; the
    // file is kept as it is and nothing else runs.
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, inicio);
    QFETCH(QString, contem);
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), conteudo);
    LigaModulosPrincipais();
    Mensagens::Gravador msgs;
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(nullptr));
    principal->show();
    QVERIFY(!principal->inicia());
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.ultimo().startsWith(inicio), qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(contem), qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(pasta.caminho().chopped(1)), qPrintable(msgs.ultimo()));
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), conteudo);
    principal->close();
}

QTEST_MAIN(TesteInicioReal)
#include "tst_inicioreal.moc"

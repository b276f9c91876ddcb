// The whole start of the main program through the real wiring of main(): schema update,
// data modules, login, year settings and rights, on a database made by the setup scripts.
#include "ApoioPrincipal.h"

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
};

void TesteInicioReal::inicioEEncerramento()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    const QString usuario = criaUsuarioBanco(banco, QStringLiteral("Segredo#9"));
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(banco, usuario, QStringLiteral("Segredo#9")));
    QVERIFY(banco.exec(QStringLiteral("INSERT INTO tmensagens (Data, Hora, Assunto, Mensagem) VALUES (CURDATE(), '08:00', 'Reunião', 'Pauta')")));

    LigaModulosPrincipais();
    RegistraJanelasCore();
    Mensagens::Gravador msgs;
    TF_Inicio splash;
    F_Inicio = &splash;
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(&splash));
    F_Inicio = nullptr;
    QVERIFY(Dm_Base != nullptr);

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
    QVERIFY(!ini.le(QStringLiteral("Atualizado"), QStringLiteral("Data_") + banco.nome()).isEmpty());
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

QTEST_MAIN(TesteInicioReal)
#include "tst_inicioreal.moc"

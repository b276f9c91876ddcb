#include "ApoioPrincipal.h"
#include "CadMensagens.h"
#include "Dm_Base.h"
#include "Dm_Historico.h"
#include "Dm_Notas.h"
#include "Dm_Transf.h"
#include "IniFile.h"
#include "Inicio.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "MenusPrincipal.h"
#include "Principal.h"
#include "SenhaProtegida.h"
#include "TravaExecucao.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QAccessible>
#include <QDir>
#include <QSysInfo>
#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QThread>
#include <QtTest/QTest>
#include <csignal>
#include <future>
#include <thread>

using namespace Apoio;

namespace {

// Effective state of a menu entry or toolbar button: "E" usable, "D" disabled (itself or a
// menu above it), "H" hidden.
QString estado(const TF_Principal &p, const QStringList &caminho)
{
    // A path that begins with "#" names a toolbar button by its caption. Hiding is read from the
    // button's slot and enabling from the button itself. isHidden() is used because isVisible()
    // would be false for everything while the main window has not been shown.
    if (caminho.first() == QLatin1String("#")) {
        const QString texto = caminho.last();
        if (p.slotBotao(texto)->isHidden())
            return QStringLiteral("H");
        return p.botao(texto)->isEnabled() ? QStringLiteral("E") : QStringLiteral("D");
    }
    QAction *a = p.acao(caminho);
    // "?" matches none of the expected letters, so a path that finds no entry fails the comparison
    // instead of passing as disabled.
    if (!a)
        return QStringLiteral("?");
    if (!a->isVisible())
        return QStringLiteral("H");
    bool ok = a->isEnabled();
    // Checks each menu above the entry by taking growing prefixes of the path: for a three-part
    // path, i = 1 is the menu of the bar and i = 2 the submenu. An entry under a hidden menu
    // therefore reads "D"; "H" is kept for an entry that is itself invisible.
    for (int i = 1; i < caminho.size(); ++i) {
        QAction *acima = p.acao(caminho.mid(0, i));
        ok = ok && acima && acima->isEnabled() && acima->isVisible();
    }
    return ok ? QStringLiteral("E") : QStringLiteral("D");
}

// Rows the server has sent on a connection so far.
qint64 linhasEnviadas(const QSqlDatabase &db)
{
    // The counter belongs to the session, so the query has to run on the very connection being
    // measured. A failure gives -1.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("show session status like 'Rows_sent'")) || !q.next())
        return -1;
    return q.value(1).toLongLong(); // the server does not count the rows of this statement
}

// A double click on a row of the notice board (1 for the first), as the mouse makes it.
void duploCliqueAviso(TF_Principal &p, int linha)
{
    QListWidget *quadro = p.quadroAvisos();
    // Rows are counted from 1 here and from 0 in the list. visualItemRect() answers in viewport
    // coordinates, which is why the events go to the viewport and not to the list widget.
    const QPoint ponto = quadro->visualItemRect(quadro->item(linha - 1)).center();
    QTest::mouseClick(quadro->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(quadro->viewport(), Qt::LeftButton, {}, ponto);
}

// A window that closes itself as soon as it shows.
QDialog *janelaQueFecha(QWidget *pai)
{
    auto *d = new QDialog(pai);
    // The zero timer fires once an event loop runs, which for a modal window is its own. Without
    // it, opening the window from a menu entry would block the test. With the dialog as context
    // object, the timer dies with the dialog.
    QTimer::singleShot(0, d, &QDialog::accept);
    return d;
}

} // namespace

class TestePrincipal : public QObject
{
    Q_OBJECT
private slots:
    void init() { novaExecucao(); }

    void inicioCompletoEEncerrar();
    void falhasAoAbrirABase_data();
    void falhasAoAbrirABase();
    void usuarioInativoRecusado();
    void segundaInicializacaoContaTrava();
    void direitosPorTipo_data();
    void direitosPorTipo();
    void entradaSemJanelaFicaDesabilitada();
    void opcoesDoRegistro();
    void quadroDeAvisos();
    void botoesDoAnoEStatus();
    void mudaPeleGravaPadroes();
    void backupAoSair_data();
    void backupAoSair();
    void paradasAntesDaBase_data();
    void paradasAntesDaBase();
    void segundaCopiaTrazAPrimeiraParaFrente();
    void travaDeCopiaQueTerminou();
    void encerradoDeFora_data();
    void encerradoDeFora();
    void dicasDasOpcoesDesabilitadas();
    void atalhosDosMenus();
};

// Follows one run from the creation of the data modules to the logout. The blocks depend on each
// other: the toolbar is checked before the login, leaving is refused before it is accepted, and
// the logout columns are read after the connection has closed.
void TestePrincipal::inicioCompletoEEncerrar()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // The database user has the installation's default password; Pele.ini names none.
    const QString padrao = leIni(pasta.caminho(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"), QStringLiteral("SenhaBanco"));
    QCOMPARE(padrao, QStringLiteral("plovindre"));
    // The database user is created with the default password while Pele.ini gets an empty one, so
    // the connection can open only if the program falls back to the default by itself.
    const QString usuario = criaUsuarioBanco(banco, padrao);
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(banco, usuario, QString()));

    // The start-up steps built elsewhere run in their order, each once.
    QStringList passos;
    // The hooks outlive this function but capture its locals by reference, so nothing may call
    // them after the test returns.
    TGanchosPrincipal &g = GanchosPrincipal();
    QList<int> progresso;
    // Each module hook notes where the splash bar stands at the moment it is called. The resulting
    // list shows that all four ran once and that the bar moved between them.
    g.criaDmBase = [&] { progresso << F_Inicio->posicaoAtual(); };
    g.criaDmHistorico = [&] { progresso << F_Inicio->posicaoAtual(); };
    g.criaDmNotas = [&] { progresso << F_Inicio->posicaoAtual(); };
    g.criaDmTransf = [&] { progresso << F_Inicio->posicaoAtual(); };
    g.verificaAtualizacao = [&](QWidget *) { passos << QStringLiteral("atualizacao"); return false; };
    g.escolheEscola = [&](QWidget *) { passos << QStringLiteral("escola"); };
    g.atualizaEsquema = [&](QWidget *) { passos << QStringLiteral("esquema"); return false; };
    g.abreTabelas = [&] {
        passos << QStringLiteral("tabelas");
        return QString();
    };
    g.fechaTabelas = [&] { passos << QStringLiteral("fecha"); };
    g.carregaParametrosAno = [&](bool comDatas) { passos << (comDatas ? QStringLiteral("ano+datas") : QStringLiteral("ano")); };
    g.backupAutomatico = [&](QWidget *) { passos << QStringLiteral("backup"); };

    Mensagens::Gravador msgs;
    TF_Inicio splash;
    // The module hooks dereference F_Inicio, so it must point at the splash before the window is
    // created.
    F_Inicio = &splash;
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(&splash));
    F_Inicio = nullptr;
    QCOMPARE(progresso, (QList<int>{45, 65, 75, 100}));
    QCOMPARE(F_Principal, principal.get());
    // Toolbar disabled until the first login.
    QVERIFY(!principal->botao(QStringLiteral("Encerrar"))->isEnabled());

    principal->show();
    // Set by the callback when the login window appears. It separates a start that really asked
    // for a user from one that succeeded without asking.
    bool viuSenha = false;
    // First login on an empty user table: the seed ADMIN with the installation's initial password.
    quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); }, &viuSenha);
    QVERIFY(principal->inicia());
    QVERIFY(viuSenha);
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    // No Configura.cfg: no profile choice; the data-module tables open after the migration;
    // the year settings load at the login and again at the end of the start-up.
    QCOMPARE(passos, (QStringList{QStringLiteral("fecha"), QStringLiteral("atualizacao"), QStringLiteral("esquema"),
                                  QStringLiteral("tabelas"), QStringLiteral("ano+datas"), QStringLiteral("ano+datas")}));

    // Pele.ini got the default password, protected.
    const QString armazenada = leIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("BASE DE DADOS"), QStringLiteral("Senha"));
    // Three separate demands on the stored text: something was written, the plain password does
    // not appear in it, and unprotecting it gives the same password back.
    QVERIFY(!armazenada.isEmpty());
    QVERIFY(!armazenada.contains(padrao));
    QVERIFY(SenhaProtegida::estaProtegida(armazenada));
    QCOMPARE(SenhaProtegida::desprotege(armazenada), padrao);

    const int anoAtual = QDate::currentDate().year();
    QCOMPARE(principal->textoPainel(0), QStringLiteral("Kestrovian Zivevidi"));
    QCOMPARE(principal->textoPainel(1), QStringLiteral("Usuário: ADMIN"));
    QCOMPARE(principal->textoPainel(2), QStringLiteral("Versão: " SORVANTECA_VERSAO " de 04/03/2022"));
    QCOMPARE(principal->textoPainel(4), QStringLiteral("Usuários logados: 1"));
    QCOMPARE(principal->anoMostrado(), QString::number(anoAtual));
    QCOMPARE(Contexto().PastaFotos, pasta.caminho(QStringLiteral("imagens")));
    // The new database holds 0 in Trava, and one start raises it to 1.
    QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf where Controle = 1")).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Senha from tconf where Controle = 1")).toInt(), 0);
    QCOMPARE(banco.valor(QStringLiteral("select Ano from tempresa")).toInt(), anoAtual);
    QCOMPARE(banco.valor(QStringLiteral("select Conectado from tsenha where Usuario = 'ADMIN'")).toString(), QStringLiteral("S"));
    QCOMPARE(banco.valor(QStringLiteral("select DataLogado from tsenha where Usuario = 'ADMIN'")).toDate(), QDate::currentDate());
    // The stored value is an Argon2id hash, not the password that was typed.
    QVERIFY(banco.valor(QStringLiteral("select Senha from tsenha where Usuario = 'ADMIN'")).toString().startsWith(QStringLiteral("$argon2id$")));
    // Rights of an administrator; the toolbar button that ends the program is always there.
    QVERIFY(principal->acao({QStringLiteral("Configurações")})->isEnabled());
    QVERIFY(principal->acao({QStringLiteral("Docência")})->isVisible());
    QVERIFY(principal->botao(QStringLiteral("Encerrar"))->isEnabled());
    // "Escolas" stays disabled even for an administrator, unlike "Encerrar" just above.
    QVERIFY(!principal->botao(QStringLiteral("Escolas"))->isEnabled());

    // "Encerrar" asks; "Não" keeps the program running.
    msgs.responde({false});
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    QTest::mouseClick(principal->botao(QStringLiteral("Encerrar")), Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja realmente sair do sistema?")});
    QVERIFY(principal->isVisible());
    QVERIFY(principal->ADConnection().isOpen());

    // Clears the first question, so the next comparison sees the one asked by the menu entry
    // alone.
    msgs.limpa();
    msgs.responde({true});
    principal->acao({QStringLiteral("Sair")})->trigger();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja realmente sair do sistema?")});
    QVERIFY(!principal->isVisible());
    QVERIFY(!principal->ADConnection().isOpen());
    QVERIFY(!passos.contains(QStringLiteral("backup"))); // Backup=Não

    // Logout recorded.
    QSqlQuery q(banco.db());
    // After the logout Conectado is "N" and the two "logged in since" columns are NULL again,
    // while the UData/UHora pairs keep the start and the end of the last session.
    QVERIFY(q.exec(QStringLiteral("select Conectado, DataLogado, HoraLogado, UData_I, UHora_I, UData_F, UHora_F from tsenha")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("N"));
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.value(2).isNull());
    QCOMPARE(q.value(3).toDate(), QDate::currentDate());
    QCOMPARE(q.value(4).toString().size(), 5);
    QCOMPARE(q.value(5).toDate(), QDate::currentDate());
    QVERIFY(QTime::fromString(q.value(6).toString(), QStringLiteral("hh:mm")).isValid());
    // A second row would mean that the first login had created more than the one ADMIN user.
    QVERIFY(!q.next());
}

void TestePrincipal::falhasAoAbrirABase_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem"); // %1: the test database
    // %1 stays in the row's text and is filled in the test, since the database and its name do not
    // exist yet when the data rows are built.
    QTest::newRow("senha do banco errada") << "senha" << "Base de dados %1 não pode ser aberta!";
    QTest::newRow("banco inexistente") << "banco" << "Base de dados %1_nao_existe não pode ser aberta!";
    QTest::newRow("tabela do módulo de dados") << "tabela" << "Tabela Dm_base.TAluno1 não pode ser aberta!";
    QTest::newRow("sem tconf") << "tconf" << "Problema para abrir a base de dados.\nEntre em contato com o suporte!";
}

// Starts from a working set-up and breaks one thing, chosen by caso. In each case inicia() must
// fail with exactly one message, before any login and before anything is written.
void TestePrincipal::falhasAoAbrirABase()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    const QString usuario = criaUsuarioBanco(banco, QStringLiteral("certa123"));
    const QString senha = caso == QLatin1String("senha") ? QStringLiteral("errada") : QStringLiteral("certa123");
    QByteArray ini = peleIni(banco, usuario, senha);
    // Edits the raw bytes of the ini, so it depends on peleIni() writing the key exactly as
    // "Database=" followed by the name. The suffix it adds is the one the expected message carries
    // after %1.
    if (caso == QLatin1String("banco"))
        ini.replace(("Database=" + banco.nome()).toUtf8(), ("Database=" + banco.nome() + "_nao_existe").toUtf8());
    pasta.escreve(QStringLiteral("Pele.ini"), ini);
    if (caso == QLatin1String("tabela"))
        GanchosPrincipal().abreTabelas = [] { return QStringLiteral("Tabela Dm_base.TAluno1 não pode ser aberta!"); };
    if (caso == QLatin1String("tconf"))
        QVERIFY(banco.exec(QStringLiteral("drop table tconf")));

    Mensagens::Gravador msgs;
    TF_Principal principal;
    bool viuSenha = false;
    // Should the login window appear after all, it is rejected, so the test fails on viuSenha
    // instead of hanging on a modal window.
    quandoSenha([](TF_Senha *s) { s->reject(); }, &viuSenha);
    QVERIFY(!principal.inicia());
    // arg() is called only when the text has a %1, because Qt prints a warning when there is no
    // placeholder to fill.
    QCOMPARE(msgs.textos(), QStringList{mensagem.contains(QLatin1String("%1")) ? mensagem.arg(banco.nome()) : mensagem});
    QVERIFY(principal.encerrando());
    // The login window never showed; nothing was written.
    QCoreApplication::processEvents();
    // The events processed just above give a login window that was merely queued its chance to
    // show, so this check is not passed too early.
    QVERIFY(!viuSenha);
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tsenha")).toInt(), 0);
    // With tconf dropped there is no counter left to read; in the other cases it must still be 0.
    if (caso != QLatin1String("tconf"))
        QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 0);
}

void TestePrincipal::usuarioInativoRecusado()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    apontaParaBanco(banco, pasta, QStringLiteral("certa123"));
    QSqlQuery ins(banco.db());
    ins.prepare(QStringLiteral("insert into tsenha (Codigo, Usuario, Senha, Tipo, ativo) values ('000001', 'MARIA', :s, 'O', 'N')"));
    // The stored hash belongs to the very password typed below, so the refusal can come only from
    // ativo = 'N' and not from a wrong password.
    ins.bindValue(QStringLiteral(":s"), SenhaUsuario::geraHash(QStringLiteral("SEGREDO")));
    QVERIFY(ins.exec());

    Mensagens::Gravador msgs;
    TF_Principal principal;
    quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("MARIA"), QStringLiteral("SEGREDO")); });
    QVERIFY(!principal.inicia());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Usuário não está ativo!")});
    // The refused login must not unlock the menus either.
    QVERIFY(!principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Alunos"), QStringLiteral("Alunos")})->isEnabled());
    // Nothing was written to the user's row, and the user is not counted as logged in.
    QSqlQuery q(banco.db());
    QVERIFY(q.exec(QStringLiteral("select Conectado, DataLogado, HoraLogado from tsenha where Usuario = 'MARIA'")));
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull());
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.value(2).isNull());
    QVERIFY(Contexto().NomeUsuario.isEmpty());
    principal.close();
}

// Checks that the start counter is raised inside the database, first against a start on another
// workstation that overlaps with this one, then against a counter that moved on between two runs.
void TestePrincipal::segundaInicializacaoContaTrava()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    apontaParaBanco(banco, pasta, QStringLiteral("certa123"));
    Mensagens::Gravador msgs;
    {
        // Another workstation is starting at the same moment: its count is written but not yet
        // committed when this one counts itself.
        std::promise<void> travou;
        // The other workstation needs a thread of its own, since inicia() blocks this one while it
        // waits for the row that the open transaction holds.
        std::thread outraEstacao([&banco, &travou] {
            {
                // A QSqlDatabase connection may be used only in the thread that opened it, so it
                // is opened here and not outside. The inner block destroys db and q before
                // removeDatabase(), which otherwise warns that the connection is still in use.
                QSqlDatabase db = banco.outraConexao(QStringLiteral("outra_estacao"));
                QSqlQuery q(db);
                q.exec(QStringLiteral("start transaction"));
                q.exec(QStringLiteral("update tconf set Trava = Trava + 1, Senha = 1 where Controle = 1"));
                travou.set_value();
                // Keeps the transaction open long enough for the other start to reach its own
                // update of the same row.
                QThread::msleep(500);
                q.exec(QStringLiteral("commit"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
        });
        // Waits until the other update has been sent, which fixes the order: their count first,
        // still uncommitted, then ours.
        travou.get_future().wait();
        TF_Principal primeira;
        quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); });
        // The result is kept and checked after join(). A failing QVERIFY returns at once, and
        // destroying a std::thread that is still joinable ends the whole process.
        const bool ok = primeira.inicia();
        outraEstacao.join();
        QVERIFY(ok);
        // 0 + 1 from the other station + 1 from this one = 2. A start that read 0 and wrote back
        // its own sum would leave 1.
        QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 2);
        // Later starts elsewhere move the count on under this run.
        QVERIFY(banco.exec(QStringLiteral("update tconf set Trava = 41, Senha = 1")));
        primeira.close();
    }
    // The second window stands for a new start of the program, so the shared state of the first is
    // reset between the two blocks.
    novaExecucao();
    {
        TF_Principal segunda;
        quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); });
        QVERIFY(segunda.inicia());
        // The start adds 1 to what the database holds, not to a copy read earlier.
        QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 42);
        // The value 1 set above is back to 0 after the start.
        QCOMPARE(banco.valor(QStringLiteral("select Senha from tconf")).toInt(), 0);
        // The panel counts users, not starts: it shows 1 although Trava is 42, because the first
        // window recorded its logout when it closed.
        QCOMPARE(segunda.textoPainel(4), QStringLiteral("Usuários logados: 1"));
        segunda.close();
    }
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
}

void TestePrincipal::direitosPorTipo_data()
{
    QTest::addColumn<QStringList>("caminho"); // "#" + caption: toolbar button
    QTest::addColumn<QString>("esperado");    // states for A, O, P, D, V
    // The captions are matched as written in the menus, so the trailing spaces in "Notas   " or
    // "Secretaria  " belong to the path. Without them the entry is not found and estado() answers
    // "?".
    const QString M1 = QStringLiteral("Cadastros"), M2 = QStringLiteral("Matrículas  "), M3 = QStringLiteral("Grade Curricular"),
                  M4 = QStringLiteral("Notas   "), M5 = QStringLiteral("Secretaria  "), M6 = QStringLiteral("Docência"),
                  M7 = QStringLiteral("Ocorrências"), M8 = QStringLiteral("Relatórios"), M9 = QStringLiteral("Administração"),
                  M10 = QStringLiteral("Configurações"), M11 = QStringLiteral("Utilitários");
    auto linha = [](const QStringList &c, const char *e) { QTest::newRow(qPrintable(c.join(QStringLiteral(" > ")))) << c << QString::fromLatin1(e); };
    linha({M1}, "EEDDD");
    linha({M2}, "EEDDD");
    linha({M3}, "EEDDD");
    linha({M4}, "EEDDD");
    linha({M5}, "EEDED");
    // Read by position: "EEDED" means usable for A, O and D, and disabled for P and V.
    linha({M6}, "EHEEH");
    // Docência is the one menu here that is hidden for some types (O and V) instead of disabled.
    linha({M7}, "EEEDD");
    linha({M8}, "EEEEE");
    linha({M9}, "EEEEE");
    linha({QStringLiteral("Sair")}, "EEEEE");
    linha({M10}, "EDDDD");
    linha({M11}, "EEDDD");
    // An entry can be narrower than its menu: Ocorrências is open to P ("EEEDD"), but these two
    // entries are not.
    linha({M7, QStringLiteral("Registro de Entrevista")}, "EEDDD");
    linha({M7, QStringLiteral("Prontuário")}, "EEDDD");
    linha({M5, QStringLiteral("Montar quadro de horários")}, "EEDDD");
    for (const char *e : {"Registro de alunos atrasados", "Registro de Conteúdo Programático Aplicado", "Carteirinha Estudantil"})
        linha({M5, QString::fromUtf8(e)}, "EEDDD");
    linha({M5, QStringLiteral("Transferência de Aluno"), QStringLiteral("Transfere Aluno")}, "EEDDD");
    // Entries of the rights table that are never shown.
    // Never shown (and so never usable, whatever the type).
    linha({M5, QStringLiteral("Limpar Tabelas para Resultado Final")}, "HHHHH");
    linha({M5, QStringLiteral("Cálculo de Média Parcial")}, "HHHHH");
    // Entries outside the table follow their menu.
    linha({M5, QStringLiteral("Ata dos Resultados Finais")}, "EEDED");
    linha({M8, QStringLiteral("Alunos x transporte escolar"), QStringLiteral("Alunos por rota")}, "EEEEE");
    linha({M10, QStringLiteral("Controle de Usuários")}, "EDDDD");
    // For P these buttons are hidden, while D and V still see them disabled.
    for (const char *b : {"Alunos", "Professores", "Turmas", "Disciplinas", "Matrículas", "Entrevista", "Transporte"})
        linha({QStringLiteral("#"), QString::fromUtf8(b)}, "EEHDD");
    linha({QStringLiteral("#"), QStringLiteral("Boletim")}, "EEHEE");
    for (const char *b : {"Notas", "Chamada", "Conteúdo Programático"})
        linha({QStringLiteral("#"), QString::fromUtf8(b)}, "EEEDD");
    linha({QStringLiteral("#"), QStringLiteral("Ocorrências")}, "EEEED");
    linha({QStringLiteral("#"), QStringLiteral("Encerrar")}, "EEEEE");
    linha({QStringLiteral("#"), QStringLiteral("Escolas")}, "DDDDD");
}

// Each row takes one entry or button through the five user types, starting from three different
// previous types.
void TestePrincipal::direitosPorTipo()
{
    QFETCH(QStringList, caminho);
    QFETCH(QString, esperado);
    TF_Principal principal;
    for (const QString &c : principal.classesUsadas()) {
        if (c.startsWith(u'#'))
            RegistroJanelas::registraAcao(c.mid(1), [](QWidget *) {});
        else
            RegistroJanelas::registra(c, [](QWidget *pai) { return janelaQueFecha(pai); });
    }
    principal.atualizaDisponiveis();
    const QString tipos = QStringLiteral("AOPDV");
    // Five types after three others make 15 checks per row. For example, P hides the toolbar
    // button "Alunos" ("EEHDD"); when O follows P, the button must be visible and usable again.
    for (int i = 0; i < tipos.size(); ++i) {
        // Each type after another one: the rights start again from the base state.
        for (const QString &antes : {QStringLiteral("P"), QStringLiteral("V"), QStringLiteral("A")}) {
            Contexto().TipoUsuario = antes;
            principal.AplicaDireitosUsuario();
            Contexto().TipoUsuario = tipos.mid(i, 1);
            principal.AplicaDireitosUsuario();
            QVERIFY2(estado(principal, caminho) == esperado.mid(i, 1),
                     qPrintable(QStringLiteral("tipo %1 depois de %2: %3").arg(tipos.mid(i, 1), antes, estado(principal, caminho))));
        }
    }
}

// Shows that an entry is usable only when what it opens is registered, then follows the opening
// itself: the order of the steps, the release of the window, and the Ctrl key of the quick search.
void TestePrincipal::entradaSemJanelaFicaDesabilitada()
{
    // Only the students' register exists in this build.
    int criadas = 0;
    // A QPointer turns null when its object is destroyed, which lets the test see that a closed
    // window was really released.
    QPointer<QWidget> ultima;
    RegistroJanelas::registra(QStringLiteral("TF_Aluno"), [&](QWidget *pai) {
        ++criadas;
        QDialog *d = janelaQueFecha(pai);
        ultima = d;
        return d;
    });
    TF_Principal principal;
    Contexto().TipoUsuario = QStringLiteral("A");
    principal.AplicaDireitosUsuario();
    QAction *alunos = principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Alunos"), QStringLiteral("Alunos")});
    // "Alunos Antigos" and "Atualiza faltas" serve as the counter-examples: the user is an
    // administrator, so their missing windows alone keep them disabled.
    QAction *antigos = principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Alunos"), QStringLiteral("Alunos Antigos")});
    QAction *faltas = principal.acao({QStringLiteral("Notas   "), QStringLiteral("Boletim"), QStringLiteral("Atualiza faltas")});
    QVERIFY(alunos && antigos && faltas);
    QVERIFY(alunos->isEnabled());
    QVERIFY(!antigos->isEnabled());
    QVERIFY(!faltas->isEnabled());
    QVERIFY(principal.botao(QStringLiteral("Alunos"))->isEnabled());
    QVERIFY(!principal.botao(QStringLiteral("Professores"))->isEnabled());
    // The two name-copy entries need their routine as well as their window.
    RegistroJanelas::registra(QStringLiteral("TF_NotasAluno"), [](QWidget *pai) { return janelaQueFecha(pai); });
    principal.AplicaDireitosUsuario();
    // The window is registered by now but the routine CopiaNomesNotas is not, so the entry has to
    // stay disabled.
    QVERIFY(!principal.acao({QStringLiteral("Notas   "), QStringLiteral("Boletim"), QStringLiteral("Lançamento de Notas por Aluno")})->isEnabled());
    QStringList ordem;
    RegistroJanelas::registraAcao(QStringLiteral("CopiaNomesNotas"), [&](QWidget *) { ordem << QStringLiteral("copia"); });
    // Registers the same class again, this time with a version that notes when it is created, so
    // the order of routine and window can be compared.
    RegistroJanelas::registra(QStringLiteral("TF_NotasAluno"), [&](QWidget *pai) {
        ordem << QStringLiteral("janela");
        return janelaQueFecha(pai);
    });
    principal.AplicaDireitosUsuario();
    QAction *notasAluno = principal.acao({QStringLiteral("Notas   "), QStringLiteral("Boletim"), QStringLiteral("Lançamento de Notas por Aluno")});
    QVERIFY(notasAluno->isEnabled());
    notasAluno->trigger();
    QCOMPARE(ordem, (QStringList{QStringLiteral("copia"), QStringLiteral("janela")}));

    // The menu entry and the toolbar button open the window, modally, and it is released on close.
    alunos->trigger();
    QTest::mouseClick(principal.botao(QStringLiteral("Alunos")), Qt::LeftButton);
    QCOMPARE(criadas, 2);
    // A window released with deleteLater() is destroyed only when its DeferredDelete event is
    // delivered. No event loop is running here, so the event is sent by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ultima.isNull());
    QVERIFY(!RegistroJanelas::aberta(QStringLiteral("TF_Aluno")));

    // Ctrl in the main window opens the quick student search; in a window opened from the
    // main window it does not; nor does a shortcut with Ctrl.
    int buscas = 0;
    RegistroJanelas::registra(QStringLiteral("Tf_consultaaluno"), [&](QWidget *pai) {
        ++buscas;
        return janelaQueFecha(pai);
    });
    RegistroJanelas::registra(
        QStringLiteral("TF_Sobre"),
        [](QWidget *pai) {
            auto *w = new QWidget(pai); // made a window of its own by the registry
            new QLineEdit(w);
            return w;
        },
        {.naoModal = true});
    principal.atualizaDisponiveis();
    principal.show();
    // Key events and focus need a window that is really on screen, so the test waits for it before
    // it presses anything.
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    principal.quadroAvisos()->setFocus();
    QTest::keyClick(principal.quadroAvisos(), Qt::Key_Control);
    QCOMPARE(buscas, 1);
    // only Ctrl pressed and released alone: a shortcut with Ctrl is not the quick search
    QTest::keyClick(principal.quadroAvisos(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+A, like Ctrl+C before it, presses and releases Ctrl around another key, so the count
    // has to stay at 1.
    QTest::keyClick(principal.quadroAvisos(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(buscas, 1);
    principal.acao({QStringLiteral("Utilitários"), QStringLiteral("Sobre")})->trigger();
    QWidget *sobre = RegistroJanelas::aberta(QStringLiteral("TF_Sobre"));
    // The widget has the main window as its parent, yet it must be a top-level window. That makes
    // the next key press a real test: Ctrl goes to a child object of the main window that lies in
    // another window.
    QVERIFY(sobre && sobre->isVisible() && sobre->isWindow());
    QTest::keyClick(sobre->findChild<QLineEdit *>(), Qt::Key_Control);
    QCOMPARE(buscas, 1);
    sobre->close();
}

// What a window's registration carries reaches the menu entries: a window shown without
// blocking, a step before it that can stop the entry, a step after it.
void TestePrincipal::opcoesDoRegistro()
{
    TF_Principal principal;
    Contexto().TipoUsuario = QStringLiteral("A");
    QStringList passos;
    // The transcript pick: the entry confirms before it; cancelled, it clears the confirmation,
    // and the transcript editor opens only while it holds.
    bool cancela = true;
    RegistroJanelas::registraAcao(QStringLiteral("LimpaHistoricoIncompleto"), [&](QWidget *) { passos << QStringLiteral("limpa"); });
    RegistroJanelas::registra(
        QStringLiteral("TF_ConsAlunos"),
        [&](QWidget *pai) {
            passos << QStringLiteral("escolhe");
            // Plays the user's choice. The step before the window has just set the flag to true,
            // so cancelling has to take it back to false.
            Contexto().ConsultaConfirmada = !cancela;
            return janelaQueFecha(pai);
        },
        {.antes = [] {
            Contexto().ConsultaConfirmada = true;
            return true;
        }});
    // The step before this window returns the flag. When it is false the entry ends there: neither
    // the window nor the step after it runs.
    RegistroJanelas::registra(
        QStringLiteral("TF_Historico1"),
        [&](QWidget *pai) {
            passos << QStringLiteral("edita");
            return janelaQueFecha(pai);
        },
        {.antes = [] { return Contexto().ConsultaConfirmada; }, .depois = [&](QWidget *pai) {
             // Notes "?" if the step after the window is given anything but the main window as
             // parent.
             passos << (pai == &principal ? QStringLiteral("depois") : QStringLiteral("?"));
         }});
    principal.AplicaDireitosUsuario();
    QAction *historico = principal.acao({QStringLiteral("Notas   "), QStringLiteral("Editar Histórico - Ensino Fundamental")});
    QVERIFY(historico && historico->isEnabled());
    historico->trigger();
    // Cancelled: the cleaning routine and the pick ran, then the false flag stopped the entry
    // before "edita".
    QCOMPARE(passos, (QStringList{"limpa", "escolhe"}));
    cancela = false;
    historico->trigger();
    // The second trigger goes through to the end and adds "limpa", "escolhe", "edita" and "depois"
    // to the two steps of the cancelled one.
    QCOMPARE(passos, (QStringList{"limpa", "escolhe", "limpa", "escolhe", "edita", "depois"}));

    // Not modal: the entry returns with the window open, and a second click brings the same one.
    int feitas = 0;
    RegistroJanelas::registra(
        QStringLiteral("TF_AcessoWeb"),
        [&](QWidget *pai) {
            ++feitas;
            return new QWidget(pai);
        },
        {.naoModal = true});
    principal.atualizaDisponiveis();
    QAction *web = principal.acao({QStringLiteral("Utilitários"), QStringLiteral("Acesso web")});
    web->trigger();
    web->trigger();
    // Two triggers but one creation: the second found the window still open.
    QCOMPARE(feitas, 1);
    QWidget *aberta = RegistroJanelas::aberta(QStringLiteral("TF_AcessoWeb"));
    QVERIFY(aberta && aberta->isVisible() && !aberta->isModal());
    aberta->close();
}

// Checks the notice board from its query to the window behind a double click, including rows
// deleted meanwhile, the periodic refresh and a query that fails.
void TestePrincipal::quadroDeAvisos()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    const QString usuario = criaUsuarioBanco(banco, QStringLiteral("certa123"));
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(banco, usuario, QStringLiteral("certa123")));
    const QDate hoje = QDate::currentDate();
    // Twelve notices: tomorrow, today, then one a day back.
    QSqlQuery ins(banco.db());
    ins.prepare(QStringLiteral("insert into tmensagens (Data, Hora, Assunto, Mensagem) values (:d, :h, :a, :m)"));
    for (int i = 0; i < 12; ++i) {
        // i = 0 is tomorrow, i = 1 today and i = 11 ten days ago, while the times rise from 08:00
        // to 08:11. Dates and times run in opposite directions, so a board sorted by time alone
        // would show another order.
        ins.bindValue(QStringLiteral(":d"), hoje.addDays(1 - i));
        ins.bindValue(QStringLiteral(":h"), QStringLiteral("08:%1").arg(i, 2, 10, QChar(u'0')));
        ins.bindValue(QStringLiteral(":a"), QStringLiteral("Aviso %1").arg(i + 1));
        ins.bindValue(QStringLiteral(":m"), QStringLiteral("texto %1").arg(i + 1));
        QVERIFY(ins.exec());
    }
    // The program's own message window.
    RegistraJanelasCore();

    Mensagens::Gravador msgs;
    TF_Principal principal;
    principal.MudaPele();
    QVERIFY(principal.AbreBase());
    // The board reads the ten rows it shows, not the whole table.
    const qint64 enviadas = linhasEnviadas(principal.ADConnection());
    principal.CarregaMensagens();
    QCOMPARE(linhasEnviadas(principal.ADConnection()) - enviadas, 10);
    QListWidget *quadro = principal.quadroAvisos();
    QCOMPARE(quadro->count(), 10);
    QCOMPARE(quadro->item(0)->text(), hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 08:00 Aviso 1"));
    // The tenth row comes from i = 9: 1 - 9 = 8 days back, at 08:09, with the subject "Aviso 10".
    QCOMPARE(quadro->item(9)->text(), hoje.addDays(-8).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 08:09 Aviso 10"));
    // Blue marks a notice dated in the future, dark green one of today and red one of the past;
    // rows 0 to 2 hold one of each.
    QCOMPARE(quadro->item(0)->foreground().color(), QColor(Qt::blue));
    QCOMPARE(quadro->item(1)->foreground().color(), QColor(Qt::darkGreen));
    QCOMPARE(quadro->item(2)->foreground().color(), QColor(Qt::red));
    // The arrays in the context count from 1, so index 10 belongs to item 9 of the list.
    QCOMPARE(Contexto().MsgAssunto[10], QStringLiteral("Aviso 10"));
    QCOMPARE(Contexto().MsgHora[10], QStringLiteral("08:09"));

    // A double click on the tenth row opens the tenth notice, in a window that does not block.
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    duploCliqueAviso(principal, 10);
    TF_MostraMensagem *janela = F_MostraMensagem;
    QVERIFY(janela && janela->isVisible() && !janela->isModal());
    QCOMPARE(janela->DBAssunto->text(), QStringLiteral("Aviso 10"));
    QCOMPARE(janela->DBMensagem->toPlainText(), QStringLiteral("texto 10"));
    // With the window open, another row shows that row's notice in the same window.
    duploCliqueAviso(principal, 2);
    QCOMPARE(F_MostraMensagem, janela);
    QCOMPARE(janela->DBAssunto->text(), QStringLiteral("Aviso 2"));
    QCOMPARE(janela->DBHora->text(), QStringLiteral("08:01"));
    // A notice deleted meanwhile opens nothing: the window keeps what it showed.
    QVERIFY(banco.exec(QStringLiteral("delete from tmensagens where Assunto = 'Aviso 3'")));
    // The board has not been refreshed, so its third row still shows the deleted notice. The
    // double click finds nothing in the table, and the window keeps "Aviso 2".
    duploCliqueAviso(principal, 3);
    QCOMPARE(janela->DBAssunto->text(), QStringLiteral("Aviso 2"));
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The global pointer must be null once the window is destroyed, or the next double click would
    // use a dead window.
    QVERIFY(!F_MostraMensagem);

    // The timer refreshes the board every 30 s.
    QCOMPARE(principal.timer()->interval(), 30000);
    QVERIFY(principal.timer()->isActive());
    // Called directly, so the test does not have to wait out the 30 seconds.
    principal.Timer1Timer();
    // With "Aviso 3" gone, "Aviso 4" (i = 3, two days back, 08:03) moves up to the third row.
    // Eleven notices remain, so the board still fills its ten rows.
    QCOMPARE(quadro->item(2)->text(), hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 08:03 Aviso 4"));
    QCOMPARE(quadro->count(), 10);

    // A failing query leaves the board empty.
    QVERIFY(banco.exec(QStringLiteral("drop table tmensagens")));
    principal.Timer1Timer();
    QCOMPARE(quadro->count(), 0);
    // The copies in the context are cleared together with the list, and the check after this one
    // shows that the failure brings up no message, which matters for something a timer repeats.
    QVERIFY(Contexto().MsgAssunto[1].isEmpty());
    QVERIFY(msgs.textos().isEmpty());
}

// The year buttons through the program's own wiring: the working year moves from the year
// shown, is written to the school record, its settings load and the student cursors show the
// class of the new year.
void TestePrincipal::botoesDoAnoEStatus()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    const QString usuario = criaUsuarioBanco(banco, QStringLiteral("certa123"));
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(banco, usuario, QStringLiteral("certa123")));
    QVERIFY(banco.exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos) values "
                                      "(2022, 6.5, 5, 75, 201), (2023, 7, 5, 75, 199)")));
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA')")));
    QVERIFY(banco.exec(QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) values "
                                      "(1, '000001', 'ANA', '000009', '6º ANO A', 2022)")));
    // Connects the real data modules. It has to come before the window is created, because that is
    // when Dm_Base is made.
    LigaModulosPrincipais();
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(nullptr));
    QVERIFY(Dm_Base);
    principal->MudaPele();
    QVERIFY(principal->AbreBase());
    // The settings window has just closed on 2021.
    Contexto().AnoBase = 2021;
    principal->RecarregaAno();
    QCOMPARE(principal->anoMostrado(), QStringLiteral("2021"));
    Tabela *alunos = Dm_Base->TAluno;
    QVERIFY(alunos->Active());
    // Moves to the first record before reading, so the lambda does not depend on where the cursor
    // was left. ANA is the only student inserted, and she is enrolled in 2022 alone.
    auto turma = [alunos] {
        alunos->First();
        return alunos->FieldByName(QStringLiteral("Turma")).AsString();
    };
    QCOMPARE(turma(), QStringLiteral("Não matriculado"));
    auto anoDaEscola = [&banco] { return banco.valor(QStringLiteral("select Ano from tempresa")).toInt(); };
    // SpeedButton1 goes one year back and SpeedButton2 one year forward; both are found by object
    // name.
    auto *menos = principal->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    auto *mais = principal->findChild<QToolButton *>(QStringLiteral("SpeedButton2"));

    QTest::mouseClick(mais, Qt::LeftButton);
    QCOMPARE(Contexto().AnoBase, 2022);
    QCOMPARE(anoDaEscola(), 2022);
    // The two years have different settings (6.5 and 201 against 7 and 199), so a load that kept
    // the previous year would show.
    QCOMPARE(Contexto().MediaAno, 6.5);
    QCOMPARE(turma(), QStringLiteral("6º ANO A - 2022"));
    QTest::mouseClick(mais, Qt::LeftButton);
    QCOMPARE(principal->anoMostrado(), QStringLiteral("2023"));
    QCOMPARE(Contexto().AnoBase, 2023);
    QCOMPARE(anoDaEscola(), 2023);
    QCOMPARE(Contexto().DiasLetivosAno, 199);
    QCOMPARE(principal->textoPainel(1), QStringLiteral("Ano Base - 2023"));
    // In 2023 ANA has no enrolment, so the class of 2022 must not stay on the cursor.
    QCOMPARE(turma(), QStringLiteral("Não matriculado"));
    // "<<" starts from the year shown, not from a year a print window set meanwhile.
    Contexto().AnoBase = 2010;
    // The year shown is 2023, so one step back is 2022; starting from the context's 2010 would
    // give 2009.
    QTest::mouseClick(menos, Qt::LeftButton);
    QCOMPARE(Contexto().AnoBase, 2022);
    QCOMPARE(anoDaEscola(), 2022);
    QCOMPARE(turma(), QStringLiteral("6º ANO A - 2022"));

    // Before the connection is open the timer only writes the status panel.
    principal->FechaBase();
    Contexto().AnoBase = 2030;
    principal->Timer1Timer();
    QCOMPARE(principal->textoPainel(1), QStringLiteral("Ano Base - 2030"));
    // The data modules are destroyed by hand before the window, because the window holds the
    // connection their cursors work on.
    delete Dm_Transf;
    delete Dm_Notas;
    delete Dm_Historico;
    delete Dm_Base;
    principal.reset();
}

void TestePrincipal::mudaPeleGravaPadroes()
{
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // A key that holds a value is kept; the empty ones get their defaults.
    pasta.escreve(QStringLiteral("Pele.ini"), "[Skin]\nImagem= nada.png\n[base de dados]\nPorta=3307\nBackup=\n");
    TF_Principal principal;
    principal.MudaPele();
    // Reads the file again from disk, so the checks see what was really written.
    IniFile ini(pasta.caminho(QStringLiteral("Pele.ini")));
    QVERIFY(ini.carrega());
    // The file names the section in small letters and the test asks for it in capitals; finding
    // Porta = 3307 shows that the case of the section name does not matter.
    const QString s = QStringLiteral("BASE DE DADOS");
    QCOMPARE(ini.le(s, QStringLiteral("Servidor")), QStringLiteral("localhost"));
    QCOMPARE(ini.le(s, QStringLiteral("Database")), QStringLiteral("sorvantec"));
    QCOMPARE(ini.le(s, QStringLiteral("Porta")), QStringLiteral("3307"));
    QCOMPARE(ini.le(s, QStringLiteral("Usuario")), QStringLiteral("root"));
    // "Backup=" was present but empty, and it counts as not set.
    QCOMPARE(ini.le(s, QStringLiteral("Backup")), QStringLiteral("Não"));
    QCOMPARE(SenhaProtegida::desprotege(ini.le(s, QStringLiteral("Senha"))), QStringLiteral("plovindre"));
    QVERIFY(!ini.texto().contains(QStringLiteral("plovindre")));
    QVERIFY(!ini.existe(QStringLiteral("Skin"), QStringLiteral("Skin")));
    // The context holds the plain password for the connection, while the file keeps just the
    // protected form.
    QCOMPARE(Contexto().BDSenha, QStringLiteral("plovindre"));
    QCOMPARE(Contexto().BDPorta, QStringLiteral("3307"));
}

void TestePrincipal::backupAoSair_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<bool>("faz");
    // Only the whole word "sim" asks for the backup, in any mix of capitals; a bare "S" does not.
    QTest::newRow("sim") << "sim" << true;
    QTest::newRow("Sim") << "Sim" << true;
    QTest::newRow("SIM") << "SIM" << true;
    QTest::newRow("Não") << "Não" << false;
    QTest::newRow("S") << "S" << false;
}

void TestePrincipal::backupAoSair()
{
    QFETCH(QString, opcao);
    QFETCH(bool, faz);
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), QStringLiteral("[BASE DE DADOS]\nBackup=%1\n").arg(opcao).toUtf8());
    int backups = 0;
    GanchosPrincipal().backupAutomatico = [&](QWidget *) { ++backups; };
    TF_Principal principal;
    principal.MudaPele();
    principal.show();
    // The close box (and a desktop log-out) close without a question; the backup runs once.
    Mensagens::Gravador msgs;
    principal.close();
    // The second close() must neither repeat the backup nor ask anything.
    principal.close();
    QCOMPARE(backups, faz ? 1 : 0);
    QVERIFY(msgs.textos().isEmpty());
}

void TestePrincipal::paradasAntesDaBase_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("passos");
    QTest::newRow("nova versão instalada") << "atualizacao" << QStringList{QStringLiteral("atualizacao")};
    QTest::newRow("Encerra na escolha da escola")
        << "escola" << QStringList{QStringLiteral("atualizacao"), QStringLiteral("escola")};
}

void TestePrincipal::paradasAntesDaBase()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, passos);
    BancoTeste banco;
    PastaProgramaTeste pasta;
    apontaParaBanco(banco, pasta, QStringLiteral("certa123"));
    // A Configura.cfg with a profile in it brings up the choice of school; in the full start-up
    // test, which has no such file, that step does not run.
    pasta.escreve(QStringLiteral("Configura.cfg"), "Escola A\n");
    QStringList feitos;
    TGanchosPrincipal &g = GanchosPrincipal();
    g.verificaAtualizacao = [&](QWidget *) {
        feitos << QStringLiteral("atualizacao");
        // Returning true ends the start at this step, so the "atualizacao" row expects nothing
        // after it.
        return caso == QLatin1String("atualizacao");
    };
    g.escolheEscola = [&](QWidget *) {
        feitos << QStringLiteral("escola");
        // Here the stop comes from a flag in the context, not from a return value. "esquema" must
        // not follow in either case.
        Contexto().EncerraEscola = true;
    };
    g.atualizaEsquema = [&](QWidget *) { feitos << QStringLiteral("esquema"); return false; };
    Mensagens::Gravador msgs;
    TF_Principal principal;
    QVERIFY(!principal.inicia());
    QCOMPARE(feitos, passos);
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(!principal.ADConnection().isOpen());
    QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 0);
}

// A second start of the same profile (server, port, database) brings the running copy to the
// front and ends before it connects; another profile runs beside it.
void TestePrincipal::segundaCopiaTrazAPrimeiraParaFrente()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    apontaParaBanco(banco, pasta, QStringLiteral("certa123"));
    // The profile key is made of server, port and database, the same three values the program
    // takes from its settings, so a lock taken with it competes with the program's own.
    const QString perfil = TravaExecucao::chave(QStringLiteral("127.0.0.1"), QString::number(ServidorTeste::parametros().porta),
                                                banco.nome());
    Mensagens::Gravador msgs;
    {
        // The running copy: started, then minimised by its user.
        TF_Principal primeira;
        primeira.show();
        quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); });
        QVERIFY(primeira.inicia());
        primeira.setWindowState(Qt::WindowMinimized);
        QVERIFY(primeira.isMinimized());
        // The second start of the profile is refused and asks the first to come to the front.
        TravaExecucao segunda;
        // The server name has spaces around it and must still give the same key.
        QVERIFY(!segunda.toma(TravaExecucao::chave(QStringLiteral(" 127.0.0.1 "),
                                                   QString::number(ServidorTeste::parametros().porta), banco.nome())));
        // The request travels from one lock object to the other and is handled through the event
        // loop, so the test keeps polling instead of checking once.
        QTRY_VERIFY(!primeira.isMinimized());
        // Another database is another profile.
        TravaExecucao outra;
        QVERIFY(outra.toma(TravaExecucao::chave(QStringLiteral("127.0.0.1"), QStringLiteral("3306"), banco.nome() + u'2')));
        primeira.close();
    }
    // One start was counted; the refused attempts touched nothing.
    QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 1);

    novaExecucao();
    {
        // The first copy here is held by the test; the program started now is the second.
        TravaExecucao emExecucao;
        QVERIFY(emExecucao.toma(perfil));
        // The spy stands in for the running copy's window: it counts how often the second start
        // asked for the front.
        QSignalSpy chamada(&emExecucao, &TravaExecucao::trazerParaFrente);
        TF_Principal segunda;
        bool viuSenha = false;
        quandoSenha([](TF_Senha *s) { s->reject(); }, &viuSenha);
        QVERIFY(!segunda.inicia());
        QVERIFY(segunda.encerrando());
        QTRY_COMPARE(chamada.count(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!viuSenha);
        QVERIFY(!segunda.ADConnection().isOpen());
        segunda.close();
        // It connected to nothing and wrote nothing.
        QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 1);
        // "N" was left by the logout of the first block, so the refused start did not mark anyone
        // as connected.
        QCOMPARE(banco.valor(QStringLiteral("select Conectado from tsenha where Usuario = 'ADMIN'")).toString(), QStringLiteral("N"));
    }
    // Once the running copy has ended, the profile starts again.
    novaExecucao();
    // The lock held by the test was released at the end of the block above, which leaves the
    // profile free for this start.
    TF_Principal terceira;
    quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); });
    QVERIFY(terceira.inicia());
    terceira.close();
    QCOMPARE(banco.valor(QStringLiteral("select Trava from tconf")).toInt(), 2);
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
}

// The lock of a run that lasts for hours stays held; the one left by a copy that is no longer
// running is taken over.
void TestePrincipal::travaDeCopiaQueTerminou()
{
    // The process number in the database name keeps this key apart from those of other test runs
    // on the same machine.
    const QString perfil = TravaExecucao::chave(QStringLiteral("srv.escola.example"), QStringLiteral("3306"),
                                                QStringLiteral("trava_") + QString::number(QCoreApplication::applicationPid()));
    QString arquivo;
    {
        TravaExecucao longa;
        QVERIFY(longa.toma(perfil));
        const QStringList travas = QDir(TravaExecucao::pasta()).entryList({QStringLiteral("sorvanteca-*.trava")}, QDir::Files);
        // Finds the lock file by its content: the first line is the number of the process that
        // holds it, which here is the test itself.
        for (const QString &t : travas) {
            QFile f(TravaExecucao::pasta() + u'/' + t);
            QVERIFY(f.open(QIODevice::ReadOnly));
            if (f.readLine().trimmed() == QByteArray::number(QCoreApplication::applicationPid()))
                arquivo = f.fileName();
        }
        QVERIFY(!arquivo.isEmpty());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Makes the lock look six hours old. Its holder is still running, so age alone must not
        // free it.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
        f.close();
        TravaExecucao segunda;
        QVERIFY(!segunda.toma(perfil));
    }
    // Leaving the block destroyed the holder, which has to remove its file as well.
    QVERIFY(!QFile::exists(arquivo));

    // A copy that ended without letting go: its process is gone.
    QProcess copia;
    // "true" ends at once. After waitForFinished() its number belongs to a process that no longer
    // exists, just what a crashed copy leaves in its file.
    copia.start(QStringLiteral("true"));
    QVERIFY(copia.waitForStarted());
    const qint64 pid = copia.processId();
    QVERIFY(copia.waitForFinished());
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Holds the dead process number on the first line and this machine's name on the third,
    // because a process number means something only on the machine it came from.
    f.write(QByteArray::number(pid) + "\nQuintarelo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    TravaExecucao nova;
    QVERIFY(nova.toma(perfil));
}

void TestePrincipal::encerradoDeFora_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGHUP") << "SIGHUP";
    QTest::newRow("aplicação encerrada") << "quit";
}

// Ended from outside as the close box ends it: the logout recorded, the backup made, the
// connection closed.
void TestePrincipal::encerradoDeFora()
{
    QFETCH(QString, como);
    BancoTeste banco;
    PastaProgramaTeste pasta;
    // Backup is switched on here, so the count below can show that a forced end makes the backup
    // too.
    apontaParaBanco(banco, pasta, QStringLiteral("certa123"), QStringLiteral("Sim"));
    int backups = 0;
    GanchosPrincipal().backupAutomatico = [&](QWidget *) { ++backups; };
    Mensagens::Gravador msgs;
    TF_Principal principal;
    principal.show();
    quandoSenha([](TF_Senha *s) { confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")); });
    QVERIFY(principal.inicia());
    QCOMPARE(banco.valor(QStringLiteral("select Conectado from tsenha")).toString(), QStringLiteral("S"));

    if (como == QLatin1String("quit")) {
        // quit() has an effect only while an event loop is running, so it is queued first and then
        // exec() starts the loop.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    } else {
        ::raise(como == QLatin1String("SIGTERM") ? SIGTERM : SIGHUP);
        // The shutdown need not be over when raise() returns, so events are processed until the
        // connection closes.
        QTRY_VERIFY(!principal.ADConnection().isOpen());
    }
    QCOMPARE(backups, 1);
    QVERIFY(!principal.ADConnection().isOpen());
    // concat() gives NULL as soon as one part is NULL, so coalesce() turns the cleared DataLogado
    // into "-". The result reads like "N|-|2024-05-03".
    QCOMPARE(banco.valor(QStringLiteral("select concat(Conectado, '|', coalesce(DataLogado, '-'), '|', UData_F) from tsenha")).toString(),
             QStringLiteral("N|-|") + QDate::currentDate().toString(Qt::ISODate));
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    principal.close();
    // The close box after a forced end must not make a second backup.
    QCOMPARE(backups, 1);
}

// A disabled entry or toolbar button tells in its tooltip why; the toolbar buttons have pictures,
// and the year buttons a name.
void TestePrincipal::dicasDasOpcoesDesabilitadas()
{
    // Two windows are registered and the others are not, which gives the test both kinds of
    // disabled entry: one without a window and one without the right.
    RegistroJanelas::registra(QStringLiteral("TF_Aluno"), [](QWidget *pai) { return janelaQueFecha(pai); });
    RegistroJanelas::registra(QStringLiteral("TF_Atrasados"), [](QWidget *pai) { return janelaQueFecha(pai); });
    TF_Principal principal;
    const QString semEntrada = QStringLiteral("Disponível depois que um usuário entra no sistema (login).");
    const QString naoDisponivel = QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema.");
    const QString tipoUsuario = QStringLiteral("O seu tipo de usuário não tem acesso a esta opção.");
    QToolButton *alunos = principal.botao(QStringLiteral("Alunos"));
    QVERIFY(!alunos->isEnabled());
    QCOMPARE(alunos->toolTip(), semEntrada);
    // Nobody has logged in here either, but the missing window is the reason given: it goes before
    // the login and, further down, before the user type.
    QCOMPARE(principal.botao(QStringLiteral("Turmas"))->toolTip(), naoDisponivel);
    QAction *atrasados = principal.acao({QStringLiteral("Secretaria  "), QStringLiteral("Registro de alunos atrasados")});
    QAction *turmas = principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Turmas")});
    QVERIFY(!turmas->isEnabled());
    QCOMPARE(turmas->toolTip(), naoDisponivel);
    QVERIFY(atrasados->isEnabled());

    // The same window goes from administrator to type V, so the tooltip has to change from the
    // plain caption to the reason.
    for (const char *tipo : {"A", "V"}) {
        Contexto().NomeUsuario = QStringLiteral("USUARIO");
        Contexto().TipoUsuario = QString::fromLatin1(tipo);
        principal.AplicaDireitosUsuario();
        const bool administrador = qstrcmp(tipo, "A") == 0;
        QCOMPARE(alunos->isEnabled(), administrador);
        QCOMPARE(alunos->toolTip(), administrador ? QStringLiteral("Alunos") : tipoUsuario);
        QCOMPARE(atrasados->isEnabled(), administrador);
        QCOMPARE(atrasados->toolTip(), administrador ? QStringLiteral("Registro de alunos atrasados") : tipoUsuario);
        QCOMPARE(principal.botao(QStringLiteral("Turmas"))->toolTip(), naoDisponivel);
        QCOMPARE(principal.botao(QStringLiteral("Escolas"))->toolTip(), naoDisponivel);
        QAction *cadastros = principal.acao({QStringLiteral("Cadastros")});
        QCOMPARE(cadastros->isEnabled(), administrador);
        if (!administrador)
            QCOMPARE(cadastros->toolTip(), tipoUsuario);
        // a screen reader is told why an entry of a menu, or a menu of the bar, is disabled
        const auto descricao = [](QWidget *dono, const QString &nome) {
            // Looks for the child by its accessible name and returns its description. "?" means no
            // child was found, which differs from an existing child with an empty description.
            QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(dono);
            for (int i = 0; lista && i < lista->childCount(); ++i)
                if (lista->child(i)->text(QAccessible::Name) == nome)
                    return lista->child(i)->text(QAccessible::Description);
            return QStringLiteral("?");
        };
        QCOMPARE(descricao(principal.menuWidget()->findChild<QMenu *>(QStringLiteral("Secretaria1")),
                           QStringLiteral("Registro de alunos atrasados")),
                 administrador ? QString() : tipoUsuario);
        QCOMPARE(descricao(principal.menuWidget()->findChild<QMenuBar *>(QStringLiteral("MainMenu1")),
                           QStringLiteral("Cadastros")),
                 administrador ? QString() : tipoUsuario);
    }
    {
        // the entries' interfaces answer as menu entries do
        QMenu *cadastros = principal.menuWidget()->findChild<QMenu *>(QStringLiteral("Cadastros1"));
        QVERIFY(cadastros);
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(cadastros);
        // The count is checked before child(0) is used, so an empty menu fails here instead of
        // crashing below.
        QVERIFY(lista && lista->childCount() > 0);
        QAccessibleInterface *item = lista->child(0);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->parent()->object(), cadastros);
        QCOMPARE(item->object(), cadastros->actions().first());
    }
    // The entries' tooltips show in their menus.
    QVERIFY(principal.menuWidget()->findChild<QMenu *>(QStringLiteral("Secretaria1"))->toolTipsVisible());

    for (const MenusPrincipal::Botao &b : MenusPrincipal::botoes()) {
        QToolButton *t = principal.botao(QString::fromUtf8(b.texto));
        // A missing picture would give a null pixmap, and b.nome then names the button in the
        // failure message.
        QVERIFY2(!t->icon().pixmap(22, 22).isNull(), b.nome);
        QCOMPARE(t->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    for (const char *nome : {"SpeedButton1", "SpeedButton2"}) {
        auto *b = principal.findChild<QToolButton *>(QLatin1String(nome));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
        QVERIFY(a);
        // The year buttons are found by object name, so the test asks their accessible name to
        // mention "ano" in any case, for a screen reader to announce.
        QVERIFY2(a->text(QAccessible::Name).contains(QStringLiteral("ano"), Qt::CaseInsensitive), qPrintable(a->text(QAccessible::Name)));
    }
}

// Alt and a letter open each menu of the bar, a letter for each; the captions read as before.
void TestePrincipal::atalhosDosMenus()
{
    TF_Principal principal;
    auto *barra = principal.menuWidget()->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    QVERIFY(barra);
    QStringList legendas, letras;
    for (QAction *a : barra->actions()) {
        QString legenda = a->text();
        // mnemonic() turns the letter after "&" into Alt plus that letter and gives an empty
        // sequence when there is none. It must run before the "&" is removed from the same string
        // below.
        const QKeySequence atalho = QKeySequence::mnemonic(legenda);
        QVERIFY2(!atalho.isEmpty(), qPrintable(legenda));
        letras << atalho.toString();
        legendas << legenda.remove(u'&');
    }
    QCOMPARE(legendas, QStringList({"Cadastros", "Matrículas  ", "Grade Curricular", "Notas   ", "Secretaria  ",
                                    "Docência", "Ocorrências", "Relatórios", "Administração", "Configurações",
                                    "Utilitários", "Sair"}));
    // A set drops duplicates, so equal sizes prove that no two of the twelve menus share a letter.
    QCOMPARE(QSet<QString>(letras.cbegin(), letras.cend()).size(), letras.size());
    QCOMPARE(letras.first(), QStringLiteral("Alt+C"));
    // the menus are still found by their captions
    QVERIFY(principal.acao({QStringLiteral("Configurações")}));
    // The paths carry no "&", so the lookup has to ignore it in the menus' texts.
    QVERIFY(principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Turmas")}));
}

// The test class is declared in this .cpp with Q_OBJECT, so the code moc generates for it is
// included at the very end, after the full declaration; without it the program does not link.
QTEST_MAIN(TestePrincipal)
#include "tst_principal.moc"

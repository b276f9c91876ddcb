// Start-up, the teachers list and the search dialog on a large school.
//
// Runs on the kept server of bench/, inside the shared large school (EscolaBench.h).
// 1. Launch to the main window: the program started as a process of its own through its own
//    start (IniciaPrograma, as main() runs it: settings, schema migration, data modules opening
//    every table, notice board, login, year settings), on the large school against a fresh
//    empty database; median of paired runs (goal <= 1.5). Each start also prints the statements
//    and rows of the dataset layer and what the server read and sent for it.
// 2. The teachers list of 5,000 rows to PDF, against a raw SELECT of the same rows
//    (goal <= 8, and the file under 1 MB).
// 3. The search dialog of students, one typed letter at a time: the rows the server sends
//    (goal <= 200), and the time against the same query with the dialog's LIMIT (goal <= 2).
// Prints the times and ratios; asserts nothing. Parts can be named on the command line
// ("partida", "lista", "consulta") to run only those.

#include "ApoioBench.h"
#include "ApoioPrincipal.h"
#include "EscolaBench.h"
#include "BancoTeste.h"
#include "Consulta.h"
#include "ConsultaPaginada.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Pasta.h"
#include "Principal.h"
#include "Professor.h"
#include "Programa.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace Apoio;

namespace {

const QString kSenhaBanco = QStringLiteral("Bench#2024");

// ---- 1. launch to the main window ----

// The child: the program's own start on the program folder given, answering the login as the
// administrator. Prints "pronto <ms> <statements> <rows>" once the main window is up.
int inicioFilho(int argc, char **argv, const QString &pasta)
{
    QElapsedTimer relogio;
    relogio.start();
    QApplication app(argc, argv);
    Pasta::definePrograma(pasta);
    QTimer login;
    QObject::connect(&login, &QTimer::timeout, [&login] {
        if (TF_Senha *s = janelaSenha()) {
            login.stop();
            confirma(s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        }
    });
    login.start(1);
    Dataset::zeraContadores();
    std::unique_ptr<TF_Principal> principal = IniciaPrograma(app);
    if (!principal) {
        std::fprintf(stderr, "o programa não chegou à janela principal\n");
        return 1;
    }
    const ContadoresDataset c = Dataset::contadores();
    std::printf("pronto %.1f %lld %lld\n", relogio.nsecsElapsed() / 1e6, c.consultas, c.linhasLidas);
    std::fflush(stdout);
    principal->close();
    principal.reset();
    return 0;
}

// The server's counters of the whole server (this bench is its only user).
struct StatusServidor
{
    qint64 comandos = 0, linhasEnviadas = 0, leituras = 0, varreduras = 0;
};

StatusServidor statusServidor(const BancoTeste &b)
{
    StatusServidor s;
    QSqlQuery q(b.db());
    q.exec(QStringLiteral("show global status where Variable_name in ('Questions', 'Rows_sent', 'Handler_read_next', "
                          "'Handler_read_rnd_next', 'Handler_read_key', 'Handler_read_first', 'Handler_read_prev')"));
    while (q.next()) {
        const QString n = q.value(0).toString();
        const qint64 v = q.value(1).toLongLong();
        if (n == QLatin1String("Questions"))
            s.comandos = v;
        else if (n == QLatin1String("Rows_sent"))
            s.linhasEnviadas = v;
        else if (n == QLatin1String("Handler_read_rnd_next"))
            s.varreduras = v;
        else
            s.leituras += v;
    }
    return s;
}

struct Partida
{
    double lancamento = 0, dentro = 0; // ms: from the launch, and inside the process
    qint64 consultas = 0, linhas = 0;
    StatusServidor servidor;
};

// One launch of the program on the folder: wall time until the main window is up.
Partida lanca(const QString &programa, const QString &pasta, const BancoTeste &status)
{
    const StatusServidor antes = statusServidor(status);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, {QStringLiteral("--inicio"), pasta});
    Partida r;
    QByteArray saida;
    while (!saida.contains('\n')) {
        if (!p.waitForReadyRead(120000))
            qFatal("a partida do programa falhou (%s)", qPrintable(p.errorString()));
        saida += p.readAllStandardOutput();
    }
    r.lancamento = relogio.nsecsElapsed() / 1e6;
    const QList<QByteArray> partes = saida.trimmed().split(' ');
    if (partes.size() != 4 || partes[0] != "pronto")
        qFatal("saída inesperada: %s", saida.constData());
    r.dentro = partes[1].toDouble();
    r.consultas = partes[2].toLongLong();
    r.linhas = partes[3].toLongLong();
    p.waitForFinished(120000);
    const StatusServidor depois = statusServidor(status);
    r.servidor = {depois.comandos - antes.comandos, depois.linhasEnviadas - antes.linhasEnviadas,
                  depois.leituras - antes.leituras, depois.varreduras - antes.varreduras};
    return r;
}

// A program folder for the database: the delivered files and a Pele.ini that reaches it.
std::unique_ptr<PastaProgramaTeste> pastaPara(const BancoTeste &b)
{
    auto pasta = std::make_unique<PastaProgramaTeste>();
    pasta->copiaEntregues();
    const QString usuario = criaUsuarioBanco(b, kSenhaBanco);
    pasta->escreve(QStringLiteral("Pele.ini"), peleIni(b, usuario, kSenhaBanco));
    return pasta;
}

void imprimePartida(const char *rotulo, const Partida &p)
{
    std::printf("  %-8s %7.1f ms (no processo %7.1f ms); camada de dados: %lld comandos, %lld linhas; servidor: "
                "%lld comandos, %lld linhas enviadas, %lld leituras por índice, %lld linhas varridas\n",
                rotulo, p.lancamento, p.dentro, p.consultas, p.linhas, p.servidor.comandos, p.servidor.linhasEnviadas,
                p.servidor.leituras, p.servidor.varreduras);
}

void partidas(const QString &programa, const BancoTeste &grande)
{
    BancoTeste vazio;
    const auto pastaVazio = pastaPara(vazio);
    const auto pastaGrande = pastaPara(grande);
    const QString pv = pastaVazio->caminho(), pg = pastaGrande->caminho();
    // The first start of each folder runs the whole schema migration and seeds the administrator.
    const Partida frioVazio = lanca(programa, pv, grande), frioGrande = lanca(programa, pg, grande);
    std::printf("partida até a janela principal, a primeira de cada pasta:\n");
    imprimePartida("vazio", frioVazio);
    imprimePartida("grande", frioGrande);

    QList<double> tv, tg, dv, dg;
    Partida ultVazio, ultGrande;
    for (int i = 0; i < 7; ++i) {
        if (i % 2) {
            ultGrande = lanca(programa, pg, grande);
            ultVazio = lanca(programa, pv, grande);
        } else {
            ultVazio = lanca(programa, pv, grande);
            ultGrande = lanca(programa, pg, grande);
        }
        tv << ultVazio.lancamento;
        tg << ultGrande.lancamento;
        dv << ultVazio.dentro;
        dg << ultGrande.dentro;
    }
    std::printf("partida até a janela principal, uma das 7 seguintes:\n");
    imprimePartida("vazio", ultVazio);
    imprimePartida("grande", ultGrande);
    std::printf("no processo (mediana de 7): vazio %.1f ms, grande %.1f ms, razão %.2f\n", mediana(dv), mediana(dg),
                mediana(dg) / mediana(dv));
    std::printf("partida até a janela principal (mediana de 7): vazio %.1f ms, grande %.1f ms, razão %.2f (meta <= 1.5)\n",
                mediana(tv), mediana(tg), mediana(tg) / mediana(tv));
}

// ---- 2. the teachers list ----

void listaProfessores(const BancoTeste &grande)
{
    const QString con = QStringLiteral("bench_lista");
    grande.outraConexao(con);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("professores.pdf"));
    QList<double> tl, ts;
    qint64 tamanho = 0;
    int linhas = 0;
    {
        TF_RelProfessores janela(con);
        // A first round, not counted, loads the fonts and warms the server's pages.
        for (int i = -1; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<Relatorio> r = janela.ListProf();
            if (!r->pdf(arquivo))
                qFatal("a lista de professores não foi gravada");
            if (i >= 0)
                tl << t.nsecsElapsed() / 1e6;
            tamanho = QFileInfo(arquivo).size();

            t.restart();
            QSqlQuery q(QSqlDatabase::database(con));
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select Codigo, Professor, DataNasc, CPF, Email, Situacao from tprofessor order by Professor"));
            QList<QVariantList> lidas;
            while (q.next())
                lidas << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
            if (i >= 0)
                ts << t.nsecsElapsed() / 1e6;
            linhas = int(lidas.size());
        }
    }
    QSqlDatabase::removeDatabase(con);
    std::printf("lista de professores em PDF (mediana de 9): %.1f ms, %.0f KB; SELECT das mesmas %d linhas: %.1f ms; "
                "razão %.2f (meta <= 8, arquivo < 1024 KB)\n",
                mediana(tl), tamanho / 1024.0, linhas, mediana(ts), mediana(tl) / mediana(ts));
}

// ---- 3. the search dialog ----

// Rows and bytes the server has sent on the connection so far.
std::pair<qint64, qint64> enviados(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select variable_name, variable_value from information_schema.session_status "
                          "where variable_name in ('ROWS_SENT', 'BYTES_SENT')"));
    qint64 linhas = 0, bytes = 0;
    while (q.next())
        (q.value(0).toString() == QLatin1String("ROWS_SENT") ? linhas : bytes) = q.value(1).toLongLong();
    return {linhas, bytes};
}

void consultaAlunos(const BancoTeste &grande)
{
    const QString con = QStringLiteral("bench_consulta");
    QSqlDatabase db = grande.outraConexao(con);
    // What the counting itself sends, taken off every figure.
    const auto c0 = enviados(db), c1 = enviados(db);
    const qint64 proprioLinhas = c1.first - c0.first, proprioBytes = c1.second - c0.second;

    Contexto().AnoBase = QDate::currentDate().year();
    Contexto().TipoConsulta = int(ModoConsulta::Alunos);
    QList<double> td, tp, ts;
    qint64 maisLinhas = 0, maisBytes = 0;
    int leituras = 0;
    {
        TF_Consulta dialogo(nullptr, con);
        dialogo.show();
        QCoreApplication::processEvents();
        const QString letras = QStringLiteral("MARIA");
        for (int rep = 0; rep < 5; ++rep) {
            dialogo.Edit1->clear();
            dialogo.EsperaDigitacao->stop();
            for (const QChar letra : letras) {
                QTest::keyClicks(dialogo.Edit1, QString(letra));
                if (!dialogo.EsperaDigitacao->isActive())
                    qFatal("a busca não esperou a pausa na digitação");
                // What the pause in typing runs, timed, and the same query with the dialog's LIMIT
                // read raw; which goes first alternates.
                dialogo.EsperaDigitacao->stop();
                auto direto = [&] {
                    QElapsedTimer t;
                    t.start();
                    QSqlQuery q(db);
                    q.setForwardOnly(true);
                    q.prepare(QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :BUSCADO order By "
                                             "Aluno, Codigo limit %1 offset 0")
                                  .arg(dialogo.linhasPorLeitura()));
                    q.bindValue(QStringLiteral(":BUSCADO"),
                                QString(u'%' + dialogo.Edit1->text().trimmed().toUpper() + u'%'));
                    q.exec();
                    QList<QVariantList> lidas;
                    while (q.next())
                        lidas << QVariantList{q.value(0), q.value(1)};
                    ts << t.nsecsElapsed() / 1e6;
                };
                if (rep % 2)
                    direto();
                const auto antes = enviados(db);
                const int leiturasAntes = dialogo.qConsulta->leituras();
                QElapsedTimer t;
                t.start();
                dialogo.Edit1Change();
                td << t.nsecsElapsed() / 1e6;
                t.restart();
                // The list drawn with its rows (a view that wants more rows would read them here).
                dialogo.Grade1->viewport()->repaint();
                QCoreApplication::processEvents();
                tp << t.nsecsElapsed() / 1e6;
                leituras = qMax(leituras, dialogo.qConsulta->leituras() - leiturasAntes);
                const auto depois = enviados(db);
                maisLinhas = qMax(maisLinhas, depois.first - antes.first - proprioLinhas);
                maisBytes = qMax(maisBytes, depois.second - antes.second - proprioBytes);
                if (!(rep % 2))
                    direto();
            }
        }
        dialogo.hide();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(con);
    std::printf("consulta de alunos, por letra digitada: no máximo %lld linhas e %lld bytes enviados pelo servidor em "
                "%d leitura(s) (meta <= 200 linhas)\n",
                maisLinhas, maisBytes, leituras);
    std::printf("consulta de alunos, por letra digitada: linhas na lista em %.2f ms contra %.2f ms da mesma consulta com o "
                "LIMIT, razão %.2f (meta <= 2); a lista redesenhada em mais %.2f ms\n",
                mediana(td), mediana(ts), mediana(td) / mediana(ts), mediana(tp));
}

} // namespace

int main(int argc, char **argv)
{
    // Windows off the screen, here and in the started program, unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--inicio") == 0)
        return inicioFilho(argc, argv, QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    ServidorBench servidor;
    const auto escola = EscolaBench::abre();
    const BancoTeste &grande = *escola;

    // The parts named on the command line ("partida", "lista", "consulta"), or all of them.
    const QStringList pedidas = QCoreApplication::arguments().mid(1);
    auto roda = [&pedidas](const char *parte) { return pedidas.isEmpty() || pedidas.contains(QLatin1String(parte)); };
    if (roda("partida"))
        partidas(QCoreApplication::applicationFilePath(), grande);
    if (roda("lista"))
        listaProfessores(grande);
    if (roda("consulta"))
        consultaAlunos(grande);
    return 0;
}

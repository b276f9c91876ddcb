// Scrolling the search dialog's list to its end.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA, in
// databases of its own of 3,000, 12,000 and 48,000 students (accented names that repeat).
//
// The students' search dialog opened with nothing typed and its list scrolled screen by screen
// to the last student, against one plain read of the same rows in the same order: the ratio at
// each size, and the growth exponent of the scrolling between the sizes (goal <= 1.1: each
// screen costs the same wherever it is in the list). For the last screen: the statements it
// runs (goal: one) and the rows the server reads for it (goal <= 3 screens).
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "Consulta.h"
#include "ConsultaPaginada.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>

namespace {

// Rows read by the server on the connection so far (in table order and in index order).
qint64 linhasLidas(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select sum(variable_value) from information_schema.session_status "
                          "where variable_name in ('HANDLER_READ_RND_NEXT', 'HANDLER_READ_NEXT')"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The dialog shown with its first screen, then scrolled to the end of the list read so far as
// long as there are rows to read (each time the view asks for the next screen); milliseconds.
// 'leituras': the statements it ran.
double rolaAteOFim(const BancoTeste &b, int alunos, int *leituras = nullptr, int *tela = nullptr)
{
    TF_Consulta dialogo(nullptr, b.nomeConexao());
    QElapsedTimer relogio;
    relogio.start();
    dialogo.show();
    QCoreApplication::processEvents();
    ConsultaPaginada *m = dialogo.qConsulta;
    while (m->canFetchMore()) {
        dialogo.Grade1->scrollToBottom();
        m->fetchMore();
    }
    dialogo.Grade1->scrollToBottom();
    QCoreApplication::processEvents();
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (m->rowCount() != alunos)
        qFatal("a lista chegou a %d de %d alunos", m->rowCount(), alunos);
    if (leituras)
        *leituras = m->leituras();
    if (tela)
        *tela = dialogo.qConsulta->linhasPorLeitura();
    dialogo.hide();
    return ms;
}

// The rows the server reads for the last screen of the list: scrolled to the screen before it
// first.
qint64 lidasNaUltimaTela(const BancoTeste &b, int alunos)
{
    TF_Consulta dialogo(nullptr, b.nomeConexao());
    dialogo.show();
    QCoreApplication::processEvents();
    ConsultaPaginada *m = dialogo.qConsulta;
    const int tela = m->linhasPorLeitura();
    while (m->canFetchMore() && alunos - m->rowCount() > tela)
        m->fetchMore();
    const qint64 antes = linhasLidas(b.db());
    while (m->canFetchMore())
        m->fetchMore();
    const qint64 lidas = linhasLidas(b.db()) - antes;
    dialogo.hide();
    return lidas;
}

// The same rows in the same order, one plain read kept in memory.
double leituraPlana(const BancoTeste &b, int alunos)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :b order by Aluno, Codigo"));
    q.bindValue(QStringLiteral(":b"), QStringLiteral("%"));
    if (!q.exec())
        qFatal("leitura plana");
    QList<QList<QVariant>> linhas;
    while (q.next())
        linhas << QList<QVariant>{q.value(0), q.value(1)};
    if (linhas.size() != alunos)
        qFatal("leitura plana: %lld linhas", qint64(linhas.size()));
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();
    Contexto().TipoConsulta = int(ModoConsulta::Alunos);
    Contexto().TipoUsuario = QStringLiteral("A");

    // No target for the ratio itself: it is the cost of one statement per screen against one
    // read of every row; what must hold is that it does not grow with the list.
    QList<std::pair<int, double>> rolagens;
    for (const int alunos : {3000, 12000, 48000}) {
        BancoTeste b;
        executa(b, {QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), %1 from seq_1_to_%2")
                        .arg(EscolaBench::nomeSql(QStringLiteral("seq")))
                        .arg(alunos),
                    QStringLiteral("analyze table taluno")});
        int leituras = 0, tela = 0;
        rolaAteOFim(b, alunos, &leituras, &tela); // warms the server's caches
        leituraPlana(b, alunos);
        const auto [rola, plana] = medianasPareadas(
            5, [&] { return rolaAteOFim(b, alunos); }, [&] { return leituraPlana(b, alunos); });
        std::printf("rolar a lista da consulta de alunos até o fim @ %d alunos: %.1f ms contra %.2f ms de uma leitura "
                    "plana das mesmas linhas, razão %.1f\n",
                    alunos, rola, plana, rola / plana);
        if (!rolagens.isEmpty()) {
            const double e = Bench::expoente(rolagens.last().first, rolagens.last().second, alunos, rola);
            std::printf("  expoente de crescimento de %d a %d alunos: %.2f\n", rolagens.last().first, alunos, e);
            Bench::confere(QStringLiteral("rolar a lista até o fim: expoente de %1 a %2 alunos")
                               .arg(rolagens.last().first)
                               .arg(alunos),
                           e, 1.1);
        }
        rolagens << std::pair{alunos, rola};
        // one statement per screen of 'tela' rows (and one that finds nothing more when the last
        // screen is full)
        const int telas = alunos / tela + 1;
        const qint64 lidas = lidasNaUltimaTela(b, alunos);
        std::printf("  %d comandos para %d telas de %d linhas; a última tela: %lld linhas lidas pelo servidor\n",
                    leituras, telas, tela, lidas);
        Bench::veredicto(QStringLiteral("rolar a lista @ %1 alunos: %2 comandos para %3 telas (meta: um por tela)")
                             .arg(alunos)
                             .arg(leituras)
                             .arg(telas),
                         leituras == telas);
        Bench::confere(
            QStringLiteral("última tela @ %1 alunos: linhas lidas pelo servidor (meta: 3 telas)").arg(alunos),
            double(lidas), 3.0 * tela);
    }
    return Bench::resumo();
}

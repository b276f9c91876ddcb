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

struct Rolagem
{
    double ms = 0;
    int ultimaLeituras = 0;       // statements of the last screen
    qint64 ultimaLinhasLidas = 0; // rows the server read for it
    int tela = 0;
};

// The dialog shown, its first screen read, then every next screen as the list reaches its end.
Rolagem rolaAteOFim(const BancoTeste &b, int alunos)
{
    Rolagem r;
    TF_Consulta dialogo(nullptr, b.nomeConexao());
    QElapsedTimer relogio;
    relogio.start();
    dialogo.show();
    QCoreApplication::processEvents();
    r.tela = dialogo.qConsulta->linhasPorLeitura();
    ConsultaPaginada *m = dialogo.qConsulta;
    while (m->canFetchMore()) {
        const bool ultima = m->rowCount() + r.tela >= alunos;
        const qint64 antes = ultima ? linhasLidas(b.db()) : 0;
        const int leituras = m->leituras();
        dialogo.Grade1->scrollToBottom();
        m->fetchMore();
        if (ultima) {
            r.ultimaLinhasLidas = linhasLidas(b.db()) - antes;
            r.ultimaLeituras = m->leituras() - leituras;
        }
    }
    dialogo.Grade1->scrollToBottom();
    QCoreApplication::processEvents();
    r.ms = relogio.nsecsElapsed() / 1e6;
    if (m->rowCount() != alunos)
        qFatal("a lista chegou a %d de %d alunos", m->rowCount(), alunos);
    dialogo.hide();
    return r;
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

    // A screen of 27 rows per statement against one read of every row: the ratio is the cost of
    // a statement per screen, which must not grow with the list.
    Escala rolagem(
        QStringLiteral("rolar a lista da consulta de alunos até o fim / uma leitura plana das mesmas linhas"), 15);
    rolagem.expoenteMaximo(1.1);
    for (const int alunos : {3000, 12000, 48000}) {
        BancoTeste b;
        executa(b, {QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), %1 from seq_1_to_%2")
                        .arg(EscolaBench::nomeSql(QStringLiteral("seq")))
                        .arg(alunos),
                    QStringLiteral("analyze table taluno")});
        Rolagem ultima;
        rolagem.mede(
            alunos, 5,
            [&] {
                ultima = rolaAteOFim(b, alunos);
                return ultima.ms;
            },
            [&] { return leituraPlana(b, alunos); });
        std::printf("  última tela de %d linhas: %d comando(s), %lld linhas lidas pelo servidor\n", ultima.tela,
                    ultima.ultimaLeituras, ultima.ultimaLinhasLidas);
        Bench::veredicto(
            QStringLiteral("última tela @ %1 alunos: %2 comando(s) (meta: 1)").arg(alunos).arg(ultima.ultimaLeituras),
            ultima.ultimaLeituras == 1);
        Bench::confere(
            QStringLiteral("última tela @ %1 alunos: linhas lidas pelo servidor (meta: 3 telas)").arg(alunos),
            double(ultima.ultimaLinhasLidas), 3.0 * ultima.tela);
    }
    return Bench::resumo();
}

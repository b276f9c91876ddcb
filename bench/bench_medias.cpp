// Cost of the averages report ("Relatório de médias").
//
// The report over every class of a school of 1,000 students x 12 subjects (27 classes of 38: the
// classes' students, the year's settings and every grade row of theirs read, both averages of
// each student and the list's means worked out, the list laid out and its PDF written), against
// one raw SELECT of the same enrolments and grade rows, the same averages summed from it in a
// plain loop and drawn into the same layout and PDF (goal <= 1.5). Again over the same number
// of classes inside the shared large school: the same goal, and the growth exponent printed
// (about 0: the report reads its classes' rows, not the school's).
// Prints the times, the ratios, the statements sent and the exponent; asserts nothing.

#include "ApoioBench.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "ListaImpressa.h"
#include "MediasFinais.h"
#include "Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace MediasFinais;

namespace {

const int TurmasDoRelatorio = EscolaBench::turmas(1000);

// The report's work: its rows, their means and order, the layout to PDF; milliseconds.
double relatorio(const QSqlDatabase &db, const QList<TurmaAno> &turmas, const QString &pdf, qint64 *enviados,
                 int *alunos)
{
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    QList<QVariantMap> tabela = MediasDasTurmas(db, EscolaBench::ano(), turmas, &erro);
    if (!erro.isEmpty() || tabela.isEmpty())
        qFatal("o relatório de médias falhou: %s", qPrintable(erro));
    const MediasGerais g = CalculaMediasGerais(tabela);
    Ordena(tabela, Ordem::Codigo);
    if (!TF_MediaFinalG(tabela, ListaImpressa::escola(db), TextoMediaGeral(g.parcial, true),
                        TextoMediaGeral(g.final, true))
             ->pdf(pdf))
        qFatal("o PDF do relatório de médias falhou");
    const double ms = relogio.nsecsElapsed() / 1e6;
    *enviados = comandos(db) - antes - 1;
    *alunos = int(tabela.size());
    return ms;
}

// The same enrolments and grade rows in one raw SELECT, the averages summed in a plain loop
// (four periods, as the benchmark's school has), drawn into the same layout; milliseconds.
double selectDireto(const QSqlDatabase &db, const QList<TurmaAno> &turmas, const QString &pdf)
{
    QElapsedTimer relogio;
    relogio.start();
    QHash<QString, QString> nomes;
    QStringList marcadores;
    for (const TurmaAno &t : turmas) {
        nomes.insert(t.codigo, t.descricao);
        marcadores << QStringLiteral("?");
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select m.Turma, a.Codigo, a.Aluno, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5 "
                             "from tmatricula1 m join taluno a on a.Codigo = m.Aluno "
                             "left join tnota n on n.Aluno = m.Aluno and n.Ano = m.Ano "
                             "where m.Ano = ? and m.Turma in (")
              + marcadores.join(u',') + QStringLiteral(") order by a.Codigo"));
    q.addBindValue(EscolaBench::ano());
    for (const TurmaAno &t : turmas)
        q.addBindValue(t.codigo);
    if (!q.exec())
        qFatal("select direto falhou");
    QList<QVariantMap> linhas;
    QString atual;
    double parcial = 0, final = 0;
    int n = 0;
    const auto fecha = [&] {
        if (linhas.isEmpty())
            return;
        linhas.last().insert(QStringLiteral("MediaParcial"), n ? parcial / n : 0.0);
        linhas.last().insert(QStringLiteral("MediaFinal"), n ? final / n : 0.0);
    };
    while (q.next()) {
        if (q.value(1).toString() != atual) {
            fecha();
            atual = q.value(1).toString();
            linhas.append({{QStringLiteral("Aluno"), atual},
                           {QStringLiteral("Aluno1"), q.value(2)},
                           {QStringLiteral("descricao"), nomes.value(q.value(0).toString())}});
            parcial = final = 0;
            n = 0;
        }
        if (q.value(3).isNull() && q.value(4).isNull())
            continue;
        double soma = 0;
        for (int i = 3; i <= 7; ++i)
            soma += q.value(i).toDouble();
        parcial += qRound(soma * 25) / 100.0;
        final += soma / 4;
        ++n;
    }
    fecha();
    const MediasGerais g = CalculaMediasGerais(linhas);
    if (!TF_MediaFinalG(linhas, ListaImpressa::escola(db), TextoMediaGeral(g.parcial, true),
                        TextoMediaGeral(g.final, true))
             ->pdf(pdf))
        qFatal("o PDF direto falhou");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();
    Contexto().TipoUsuario = QStringLiteral("A");
    QTemporaryDir pasta;

    Escala medias(QStringLiteral("relatório de médias de %1 turmas (PDF) / SELECT das mesmas linhas desenhado no "
                                 "mesmo relatório")
                      .arg(TurmasDoRelatorio),
                  1.5);
    medias.expoenteMaximo(0.3);
    for (const int tamanho : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(tamanho);
        const QSqlDatabase db = escola->db();
        // the first classes of the year, as the window lists them by name
        QList<TurmaAno> turmas;
        for (int i = 1; i <= TurmasDoRelatorio; ++i)
            turmas.append({EscolaBench::codigo(i), DadosNotas::descricaoTurma(db, EscolaBench::codigo(i))});
        qint64 enviados = 0;
        int alunos = 0;
        medias.mede(
            tamanho, 9,
            [&] { return relatorio(db, turmas, pasta.filePath(QStringLiteral("medias.pdf")), &enviados, &alunos); },
            [&] { return selectDireto(db, turmas, pasta.filePath(QStringLiteral("base.pdf"))); });
        std::printf("    alunos listados: %d, comandos do relatório: %lld\n", alunos, static_cast<long long>(enviados));
    }
    return Bench::resumo();
}

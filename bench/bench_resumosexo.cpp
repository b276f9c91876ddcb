// Cost of the documents hub's summary of enrolments by sex over every class of the year.
//
// The summary (the classes of the year read, the enrolments counted by sex a batch of classes
// at a time, the list laid out and its PDF written) against one raw SELECT of every enrolment
// of the year with its class and the student's sex, counted in memory and drawn into the same
// layout and PDF; in a school of 1,000 students (27 classes) and in the shared large school
// (every class of its year). Prints the times, the ratios and the growth exponent; asserts
// nothing.

#include "ApoioBench.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "ListaImpressa.h"
#include "OrdemNomes.h"
#include "ResumoSexo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The hub's work: the count and the PDF of the list.
double resumo(const QSqlDatabase &db, const QString &pdf, int *turmas)
{
    QElapsedTimer relogio;
    relogio.start();
    const ResumoSexo::Contagem c = ResumoSexo::TblSexo(db, EscolaBench::ano(), false);
    if (!c.erro.isEmpty() || c.linhas.isEmpty())
        qFatal("o resumo por sexo falhou: %s", qPrintable(c.erro));
    if (!ResumoSexo::Resumo(c.linhas, ListaImpressa::escola(db), EscolaBench::ano())->pdf(pdf))
        qFatal("o PDF do resumo falhou");
    *turmas = int(c.linhas.size());
    return relogio.nsecsElapsed() / 1e6;
}

// The same figures from one raw SELECT of the rows, drawn into the same layout.
double selectDireto(const QSqlDatabase &db, const QString &pdf)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select a.turma, t.Descricao, s.Sexo from tturmaano a "
                             "join tturma t on t.Codigo = a.turma "
                             "left join tmatricula1 m on m.Turma = a.turma and m.Ano = a.ano "
                             "left join taluno s on s.Codigo = m.Aluno where a.ano = ?"));
    q.addBindValue(EscolaBench::ano());
    if (!q.exec())
        qFatal("select direto falhou");
    QList<QVariantMap> linhas;
    QHash<QString, qsizetype> onde;
    while (q.next()) {
        const QString turma = q.value(0).toString();
        auto it = onde.find(turma);
        if (it == onde.end()) {
            it = onde.insert(turma, linhas.size());
            linhas << QVariantMap{{QStringLiteral("turma"), turma},
                                  {QStringLiteral("descricao"), q.value(1)},
                                  {QStringLiteral("qtmasc"), 0},
                                  {QStringLiteral("qtfemi"), 0},
                                  {QStringLiteral("total"), 0}};
        }
        const QString sexo = q.value(2).toString();
        QVariantMap &l = linhas[*it];
        const char *campo = sexo == QLatin1String("M") ? "qtmasc" : sexo == QLatin1String("F") ? "qtfemi" : nullptr;
        if (campo) {
            l.insert(QLatin1String(campo), l.value(QLatin1String(campo)).toInt() + 1);
            l.insert(QStringLiteral("total"), l.value(QStringLiteral("total")).toInt() + 1);
        }
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("descricao")).toString(),
                                 b.value(QStringLiteral("descricao")).toString());
    });
    if (!ResumoSexo::Resumo(linhas, ListaImpressa::escola(db), EscolaBench::ano())->pdf(pdf))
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

    Escala escala(QStringLiteral("resumo por sexo de todas as turmas do ano (PDF) / SELECT das matrículas "
                                 "contadas e desenhadas no mesmo relatório"),
                  1.5);
    for (const int alunos : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        const QSqlDatabase db = escola->db();
        int turmas = 0;
        escala.mede(
            alunos, 9, [&] { return resumo(db, pasta.filePath(QStringLiteral("resumo.pdf")), &turmas); },
            [&] { return selectDireto(db, pasta.filePath(QStringLiteral("base.pdf"))); });
        std::printf("    turmas no resumo: %d\n", turmas);
    }
    return Bench::resumo();
}

// Costs of the documents that list a class's students with their marks.
//
// The final-exam list of a class of 40 students x 10 subjects (its curriculum, every enrolment
// and final-exam mark read, two bands of columns laid out, the PDF written) against one raw
// SELECT of the same rows drawn into the same layout and PDF; in a school of 1,000 students and
// in the shared large school. The class is the benchmark's own (made once per school as an
// extra): its students have no other rows, so both sides read exactly its rows.
//
// The final-results minutes of a class of 40 students x 12 subjects (the results table: every
// cell, result and leaver; the analytic layout and its PDF) against one raw SELECT of the same
// rows, its averages formatted and drawn into the same layout and PDF; at both sizes.
// Prints the times, the ratios, the statements sent and the growth exponent; asserts nothing.

#include "ApoioBench.h"
#include "ImpressaoAtaFinal.h"
#include "MontaAtaFinal.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "ProvaFinal.h"
#include "Numeros.h"
#include "Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString Turma = QStringLiteral("900001");
constexpr int Alunos = 40;
constexpr int Disciplinas = 10;

// The class: 40 students of their own, a curriculum of ten of the school's subjects, a
// final-exam mark in every subject for three students in four.
void povoa(const BancoTeste &b)
{
    const QString ano = QString::number(EscolaBench::ano());
    const QString alunos = QString::number(Alunos);
    const QStringList sql{
        QStringLiteral("delete from tnota where Turma = '%1'").arg(Turma),
        QStringLiteral("delete from tmatricula1 where Turma = '%1'").arg(Turma),
        QStringLiteral("delete from titemturma where Turma = '%1'").arg(Turma),
        QStringLiteral("delete from tturmaano where turma = '%1'").arg(Turma),
        QStringLiteral("delete from tturma where Codigo = '%1'").arg(Turma),
        QStringLiteral("delete from taluno where Codigo between '900001' and '900999'"),
        QStringLiteral("insert into tturma (Codigo, Descricao) values ('%1', 'TURMA DA PROVA FINAL')").arg(Turma),
        QStringLiteral("insert into tturmaano (ano, turma, turno) values (%1, '%2', 'Manhã')").arg(ano, Turma),
        QStringLiteral("insert into taluno (Codigo, Aluno) select 900000 + seq, %1 from seq_1_to_%2")
            .arg(EscolaBench::nomeSql(QStringLiteral("seq")), alunos),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) select 900000 + seq, '%1', %2 from seq_1_to_%3")
            .arg(Turma, ano, alunos),
        QStringLiteral(
            "insert into titemturma (Codigo, Turma, Disciplina) select 900000 + seq, '%1', lpad(seq, 6, '0') "
            "from seq_1_to_%2")
            .arg(Turma)
            .arg(Disciplinas),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, ProvaFinal) select %1, 900000 + a.seq, '%2', "
                       "lpad(d.seq, 6, '0'), if(a.seq % 4 = 0, null, (a.seq * 7 + d.seq * 3) % 100 / 10) "
                       "from seq_1_to_%3 a, seq_1_to_%4 d")
            .arg(ano, Turma, alunos)
            .arg(Disciplinas),
    };
    for (const QString &s : sql)
        if (!b.exec(s))
            qFatal("a turma da prova final não foi montada");
}

// The window's work: the curriculum, the list and its PDF.
double listaDaTurma(const QSqlDatabase &db, const QString &pdf, qint64 *enviados)
{
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(db, Turma);
    QString erro;
    const QList<QVariantMap> linhas = ProvaFinal::monta(db, Turma, EscolaBench::ano(), d, nullptr, &erro);
    if (!erro.isEmpty() || linhas.isEmpty())
        qFatal("a lista da prova final falhou");
    if (!ProvaFinal::lista(db, QStringLiteral("TURMA DA PROVA FINAL"), d, linhas, 5.0)->pdf(pdf))
        qFatal("o PDF da prova final falhou");
    const double ms = relogio.nsecsElapsed() / 1e6;
    *enviados = comandos(db) - antes - 1;
    return ms;
}

// The same rows in one raw SELECT, drawn into the same layout.
double selectDireto(const QSqlDatabase &db, const QString &pdf)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select a.Codigo, a.Aluno, i.Disciplina, d.Abreviatura, n.ProvaFinal from tmatricula1 m "
                             "join taluno a on a.Codigo = m.Aluno join titemturma i on i.Turma = m.Turma "
                             "left join tdisciplina d on d.Codigo = i.Disciplina "
                             "left join tnota n on n.Aluno = m.Aluno and n.Ano = m.Ano and n.Diciplina = i.Disciplina "
                             "where m.Turma = ? and m.Ano = ? order by a.Aluno, i.Codigo"));
    q.addBindValue(Turma);
    q.addBindValue(EscolaBench::ano());
    if (!q.exec())
        qFatal("select direto falhou");
    QList<ProvaFinal::Disciplina> disciplinas;
    QList<QVariantMap> linhas;
    QString atual;
    int k = 0;
    double soma = 0;
    while (q.next()) {
        if (q.value(0).toString() != atual) {
            if (!linhas.isEmpty() && soma <= 0)
                linhas.removeLast();
            atual = q.value(0).toString();
            linhas.append({{QStringLiteral("Aluno"), atual}, {QStringLiteral("Aluno1"), q.value(1)}});
            k = 0;
            soma = 0;
        }
        if (linhas.size() == 1)
            disciplinas.append({q.value(2).toString(), q.value(3).toString()});
        const double v = q.value(4).toDouble();
        linhas.last().insert(QStringLiteral("ProvaFinal%1").arg(++k), v);
        soma += v;
    }
    if (!linhas.isEmpty() && soma <= 0)
        linhas.removeLast();
    if (!ProvaFinal::lista(db, QStringLiteral("TURMA DA PROVA FINAL"), disciplinas, linhas, 5.0)->pdf(pdf))
        qFatal("o PDF direto falhou");
    return relogio.nsecsElapsed() / 1e6;
}

const QString TurmaAta = QStringLiteral("910001");
constexpr int AlunosAta = 40;

// The class of the minutes: 40 students of their own, the school's 12 subjects, four marks in
// every subject; one student in ten with a council decision, one exempt from ARTES, one transfer
// row of a student who left.
void povoaAta(const BancoTeste &b)
{
    const QString ano = QString::number(EscolaBench::ano());
    const QString alunos = QString::number(AlunosAta);
    const QStringList sql{
        QStringLiteral("delete from tnota where Turma = '%1'").arg(TurmaAta),
        QStringLiteral("delete from tconceitos where Aluno between '910001' and '910999'"),
        QStringLiteral("delete from tsituacao where turma = '%1'").arg(TurmaAta),
        QStringLiteral("delete from tmatricula1 where Turma = '%1'").arg(TurmaAta),
        QStringLiteral("delete from titemturma where Turma = '%1'").arg(TurmaAta),
        QStringLiteral("delete from tturmaano where turma = '%1'").arg(TurmaAta),
        QStringLiteral("delete from tturma where Codigo = '%1'").arg(TurmaAta),
        QStringLiteral("delete from taluno where Codigo between '910001' and '910999'"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Grau) values ('%1', 'TURMA DA ATA FINAL', '01')")
            .arg(TurmaAta),
        QStringLiteral("insert into tturmaano (ano, turma, turno) values (%1, '%2', 'Manhã')").arg(ano, TurmaAta),
        QStringLiteral("insert into taluno (Codigo, Aluno, Dispensa01) select 910000 + seq, %1, "
                       "if(seq % 20 = 3, '000007', null) from seq_1_to_%2")
            .arg(EscolaBench::nomeSql(QStringLiteral("seq")))
            .arg(AlunosAta + 1),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) select 910000 + seq, '%1', %2 from seq_1_to_%3")
            .arg(TurmaAta, ano, alunos),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) values ('%1', %2, '%2-05-02', 'T', "
                       "'%3')")
            .arg(910000 + AlunosAta + 1)
            .arg(ano, TurmaAta),
        QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) select 910000 + seq, '%1', lpad(seq, 6, "
                       "'0') from seq_1_to_%2")
            .arg(TurmaAta)
            .arg(EscolaBench::Disciplinas),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4) select %1, "
                       "910000 + a.seq, '%2', lpad(d.seq, 6, '0'), (a.seq * 7 + d.seq * 3) % 100 / 10, "
                       "(a.seq * 3 + d.seq) % 100 / 10, (a.seq + d.seq * 7) % 100 / 10, 6 from seq_1_to_%3 a, "
                       "seq_1_to_%4 d")
            .arg(ano, TurmaAta, alunos)
            .arg(EscolaBench::Disciplinas),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) select %1, 910000 + seq, "
                       "'000001', 'APR', 5 from seq_1_to_%2 where seq % 10 = 0")
            .arg(ano, alunos),
    };
    for (const QString &s : sql)
        if (!b.exec(s))
            qFatal("a turma da ata final não foi montada: %s", qPrintable(s));
}

const QString AberturaAta = QStringLiteral("Aos dezoito  dias do mês de dezembro ...");

// The window's work: the results table, the analytic layout and its PDF.
double ataDaTurma(const QSqlDatabase &db, const QString &pdf, qint64 *enviados)
{
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    const TabelaAtaFinal t = AtaFinal::monta(db, TurmaAta, EscolaBench::ano(), &erro);
    if (!erro.isEmpty() || t.linhas.size() != AlunosAta + 1)
        qFatal("a ata final falhou: %s", qPrintable(erro));
    if (!AtaFinal::analitica(db, t, AberturaAta)->pdf(pdf))
        qFatal("o PDF da ata final falhou");
    const double ms = relogio.nsecsElapsed() / 1e6;
    *enviados = comandos(db) - antes - 1;
    return ms;
}

// The same rows in one raw SELECT, each average formatted, drawn into the same layout.
double selectDiretoAta(const QSqlDatabase &db, const QString &pdf)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select a.Codigo, a.Aluno, d.Abreviatura, n.Nota1 + n.Nota2 + n.Nota3 + n.Nota4 from tmatricula1 m "
        "join taluno a on a.Codigo = m.Aluno join titemturma i on i.Turma = m.Turma "
        "join tdisciplina d on d.Codigo = i.Disciplina "
        "left join tnota n on n.Aluno = m.Aluno and n.Ano = m.Ano and n.Diciplina = i.Disciplina "
        "where m.Turma = ? and m.Ano = ? order by a.Aluno, d.Sequencia, d.Disciplina"));
    q.addBindValue(TurmaAta);
    q.addBindValue(EscolaBench::ano());
    if (!q.exec())
        qFatal("select direto da ata falhou");
    TabelaAtaFinal t;
    t.mediaAno = 5;
    QString atual;
    while (q.next()) {
        if (q.value(0).toString() != atual) {
            atual = q.value(0).toString();
            t.linhas.append({q.value(1).toString(), {}, QStringLiteral("APROVADO(A)")});
        }
        if (t.linhas.size() == 1)
            t.abreviaturas << q.value(2).toString();
        t.linhas.last().celulas << Numeros::formata(q.value(3).toDouble() / 4, 1, false);
    }
    if (!AtaFinal::analitica(db, t, AberturaAta)->pdf(pdf))
        qFatal("o PDF direto da ata falhou");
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

    Escala lista(QStringLiteral("lista da prova final de uma turma de 40 x 10 (PDF) / SELECT das mesmas linhas "
                                "desenhado no mesmo relatório"),
                 1.5);
    QList<qint64> comandos;
    for (const int alunos : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("prova-final"), QStringLiteral("1"), povoa);
        const QSqlDatabase db = escola->db();
        qint64 n = 0;
        lista.mede(
            alunos, 9, [&] { return listaDaTurma(db, pasta.filePath(QStringLiteral("lista.pdf")), &n); },
            [&] { return selectDireto(db, pasta.filePath(QStringLiteral("base.pdf"))); });
        std::printf("    comandos da lista: %lld\n", static_cast<long long>(n));
        comandos << n;
    }
    Bench::veredicto(QStringLiteral("comandos da lista iguais nas duas escolas"),
                     comandos.size() == 2 && comandos[0] == comandos[1]);

    Escala ata(QStringLiteral("ata dos resultados finais de uma turma de 40 x 12 (tabela e PDF analítico) / SELECT "
                              "das mesmas linhas desenhado no mesmo relatório"),
               1.5);
    QList<qint64> comandosAta;
    for (const int alunos : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("ata-final"), QStringLiteral("1"), povoaAta);
        const QSqlDatabase db = escola->db();
        qint64 n = 0;
        ata.mede(
            alunos, 9, [&] { return ataDaTurma(db, pasta.filePath(QStringLiteral("ata.pdf")), &n); },
            [&] { return selectDiretoAta(db, pasta.filePath(QStringLiteral("base-ata.pdf"))); });
        std::printf("    comandos da ata: %lld\n", static_cast<long long>(n));
        comandosAta << n;
    }
    Bench::veredicto(QStringLiteral("comandos da ata iguais nas duas escolas"),
                     comandosAta.size() == 2 && comandosAta[0] == comandosAta[1]);
    return Bench::resumo();
}

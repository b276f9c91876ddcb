// Costs of grade entry by subject.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// Each at two sizes: a school of 2,000 students (a class of 40 and one of 400 among them) and
// the shared large school (a class of 38):
// 1. Opening the by-subject grid of a class for its teacher (the window made, the lessons of the
//    periods written, names, the rows with their calculated fields), against one SELECT of the
//    same grade rows read whole (goal <= 3); the statements it runs for 40 and for 400 students
//    (must not grow).
// 2. Saving the class's typed marks of period 2 from the grid, against as many raw updates in one
//    transaction (goal <= 2).
// Prints the times and ratios and ends with the targets met and missed. The marks the large
// school had are put back.

#include "ApoioBench.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "NotasDisciplinaGrade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

const int AlunosDaEscola = 2000;

// A school of 2,000 students: class 000001 with 40 students and class 000002 with 400, both with
// subject 000001 and its teacher 000001; the rest spread over 18 other classes.
void povoa(const BancoTeste &b)
{
    executa(b,
            {
                QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE, tipounidade, remoto) "
                               "values (%1, 5, 5, '%1-02-01', '4', 'N')")
                    .arg(EscolaBench::ano()),
                QStringLiteral(
                    "insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) "
                    "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), 'S', char(64 + seq) from seq_1_to_12"),
                QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', seq) "
                               "from seq_1_to_20"),
                QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000001', 'PAULA')"),
                QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                               "('000001', '000001', '000001', %1), ('000001', '000002', '000001', %1)")
                    .arg(EscolaBench::ano()),
                QStringLiteral(
                    "insert into taluno (Codigo, Aluno, dispensa01) select lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                    "if(seq % 17 = 0, '000001', null) from seq_1_to_2000"),
                QStringLiteral(
                    "insert into tnota (Ano, Aluno, Aluno1, Turma, Diciplina, Diciplina1, Sequencia, Nota1, CH1, CH2) "
                    "select %1, lpad(a.seq, 6, '0'), concat('ALUNO ', a.seq), "
                    "lpad(case when a.seq <= 40 then 1 when a.seq <= 440 then 2 else 3 + a.seq % 18 end, 6, '0'), "
                    "lpad(d.seq, 6, '0'), concat('DISCIPLINA ', d.seq), char(64 + d.seq), (a.seq % 90) / 9, 40, 40 "
                    "from seq_1_to_2000 a, seq_1_to_12 d")
                    .arg(EscolaBench::ano()),
                QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                               "select %1, lpad(seq, 6, '0'), '000001', 'APR', 6 from seq_1_to_2000 where seq % 25 = 0")
                    .arg(EscolaBench::ano()),
            });
}

// The periods 1 and 2 with their lessons (the rows of both schools hold them already).
OpcoesLancamento opcoes()
{
    OpcoesLancamento o;
    o.periodos = {true, true, false, false, false};
    o.cargaHoraria = {40, 40, 0, 0, 0};
    return o;
}

// Opens the grid of a class; milliseconds. *enviados: statements it ran.
double abre(const BancoTeste &b, const QString &turma, qint64 *enviados = nullptr)
{
    const qint64 antes = comandos(b.db());
    QElapsedTimer relogio;
    relogio.start();
    TF_NotasDisciplina1 g(EscolaBench::ano(), turma, QStringLiteral("000001"), opcoes(), nullptr, b.nomeConexao());
    if (!g.abre() || g.Modelo->rowCount() == 0)
        qFatal("a grade não abriu");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (enviados)
        *enviados = comandos(b.db()) - antes - 1;
    return ms;
}

// The class's grade rows of the subject, every column read; milliseconds.
double selectDireto(const BancoTeste &b, int esperadas)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select * from tnota where Ano = :ano and Turma = :turma and Diciplina = :d order by Aluno1"));
    q.bindValue(QStringLiteral(":ano"), EscolaBench::ano());
    q.bindValue(QStringLiteral(":turma"), QStringLiteral("000001"));
    q.bindValue(QStringLiteral(":d"), QStringLiteral("000001"));
    if (!q.exec())
        qFatal("select");
    const int colunas = q.record().count();
    int n = 0;
    qint64 soma = 0;
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            soma += q.value(i).toString().size();
        ++n;
    }
    if (n != esperadas || soma == 0)
        qFatal("linhas: %d", n);
    return relogio.nsecsElapsed() / 1e6;
}

// The class's marks of period 2 typed and saved; milliseconds of the save.
double gravaGrade(const BancoTeste &b, int rodada)
{
    TF_NotasDisciplina1 g(EscolaBench::ano(), QStringLiteral("000001"), QStringLiteral("000001"), opcoes(), nullptr,
                          b.nomeConexao());
    if (!g.abre())
        qFatal("a grade não abriu");
    for (int i = 0; i < g.Modelo->rowCount(); ++i)
        g.Modelo->setData(g.Modelo->index(i, ModeloLancamento::colunaNota(2)), QString::number((i + rodada) % 10 + 0.5));
    QElapsedTimer relogio;
    relogio.start();
    if (!g.gravaPendentes())
        qFatal("a gravação falhou");
    return relogio.nsecsElapsed() / 1e6;
}

QList<int> codigosDaTurma(const BancoTeste &b)
{
    QList<int> codigos;
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("select Codigo from tnota where Ano = ? and Turma = '000001' and Diciplina = '000001' "
                             "order by Aluno1"));
    q.addBindValue(EscolaBench::ano());
    q.exec();
    while (q.next())
        codigos << q.value(0).toInt();
    return codigos;
}

double gravaDireto(const BancoTeste &b, const QList<int> &codigos, int rodada)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase db = b.db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update tnota set Nota2 = ? where Codigo = ?"));
    for (int i = 0; i < codigos.size(); ++i) {
        q.bindValue(0, QString::number((i + rodada) % 10 + 0.5));
        q.bindValue(1, codigos[i]);
        if (!q.exec())
            qFatal("update");
    }
    db.commit();
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    TContextoTrabalho &c = Contexto();
    c.AnoBase = EscolaBench::ano();
    c.MediaAno = 5.0;
    c.NotaProvaFinalAno = 5.0;
    c.TipoUsuario = QStringLiteral("P");

    Escala abertura(QStringLiteral("abrir a grade por disciplina de uma turma / SELECT das mesmas linhas"), 3);
    Escala gravacao(QStringLiteral("gravar as notas da turma pela grade / updates numa transação"), 2);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const bool grande = alunos == EscolaBench::AlunosDaGrande;
        std::unique_ptr<BancoTeste> b;
        if (grande) {
            b = EscolaBench::abre(alunos);
            // the teacher of subject 000001 in class 000001
            c.ProfessorVinculado =
                b->valor(QStringLiteral("select CodProfessor from tprofessorturmas where ano = %1 and "
                                        "CodTurma = '000001' and CodDisciplina = '000001'")
                             .arg(EscolaBench::ano()))
                    .toString();
        } else {
            b = std::make_unique<BancoTeste>();
            povoa(*b);
            c.ProfessorVinculado = QStringLiteral("000001");
        }
        const QList<int> codigos = codigosDaTurma(*b);
        const int naTurma = int(codigos.size());
        // the marks of the large school, put back at the end
        QList<QVariant> notas2;
        for (int codigo : codigos)
            notas2 << b->valor(QStringLiteral("select Nota2 from tnota where Codigo = %1").arg(codigo));

        abertura.mede(
            alunos, 9, [&] { return abre(*b, QStringLiteral("000001")); }, [&] { return selectDireto(*b, naTurma); });
        qint64 daTurma = 0, maior = 0;
        abre(*b, QStringLiteral("000001"), &daTurma);
        if (!grande) {
            abre(*b, QStringLiteral("000002"), &maior);
            std::printf("  comandos ao abrir: %lld com 40 alunos, %lld com 400 alunos\n", daTurma, maior);
            Bench::veredicto(
                QStringLiteral("abrir a grade @ %1 alunos: %2 comandos com 40 alunos, %3 com 400 (meta: não "
                               "cresce)")
                    .arg(alunos)
                    .arg(daTurma)
                    .arg(maior),
                maior <= daTurma);
        } else {
            std::printf("  comandos ao abrir: %lld com %d alunos\n", daTurma, naTurma);
        }

        int rodada = 0;
        gravacao.mede(
            alunos, 9, [&] { return gravaGrade(*b, ++rodada); }, [&] { return gravaDireto(*b, codigos, rodada); });
        if (grande) {
            QSqlQuery q(b->db());
            q.prepare(QStringLiteral("update tnota set Nota2 = ? where Codigo = ?"));
            for (int i = 0; i < codigos.size(); ++i) {
                q.bindValue(0, notas2[i]);
                q.bindValue(1, codigos[i]);
                if (!q.exec())
                    qFatal("as notas da escola não voltaram");
            }
        }
    }
    return Bench::resumo();
}

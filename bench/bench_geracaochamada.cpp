// Costs of the bulk roll-call generation and of the yearly attendance sheets of a class.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// - Bulk generation: class 1 (38 students), its 12 subjects, 200 weekdays, "Falta" on the five
//   periods without protection (91,200 chamada and 2,400 tcontchamada rows), against a raw
//   multi-row insert of the same rows (goal <= 2). Both run inside a transaction rolled back
//   afterwards, in a year whose roll call the school leaves empty.
// - Yearly sheets: the 38 sheets of class 1 in one subject over a year of roll call (the item
//   lists of the bundle the window prints, not painted), against one SELECT of the same chamada rows (goal <= 3).
// Each in a school of 3,000 students and again inside the shared large school (the same goals,
// and the growth exponent between them: a class's work does not read the school).
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "Contexto.h"
#include "DadosChamada.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "Escolhas.h"
#include "FichaDiario.h"
#include "Transacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

using EscolaBench::codigo;

namespace {

const int AlunosDaEscola = 3000;
constexpr int Dias = 200;
const QString Turma = QStringLiteral("000001");

// The year of the generation and the year of the sheets: years whose roll call the school
// leaves empty.
int anoGeracao() { return EscolaBench::ano() - 2; }
int anoFichas() { return EscolaBench::ano() - 3; }

// The first 200 weekdays from 1 February.
QList<QDate> diasDaGeracao()
{
    const QDate de(anoGeracao(), 2, 1);
    QList<QDate> dias = RegrasChamada::diasDeAula(de, de.addDays(Dias * 2), true, true);
    return dias.mid(0, Dias);
}

QStringList alunosDaTurma(const QSqlDatabase &db, int ano)
{
    QStringList r;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select distinct Aluno from tmatricula1 where Turma = '%1' and Ano = %2 order by Aluno")
               .arg(Turma)
               .arg(ano));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The generation of the window's panel; milliseconds. Undone afterwards.
double gera(const QSqlDatabase &db, int esperadas)
{
    const QList<QDate> dias = diasDaGeracao();
    DadosChamada::PedidoGeracao p;
    p.ano = anoGeracao();
    p.turma = Turma;
    p.de = dias.first();
    p.ate = dias.last();
    p.periodos.fill(true);
    p.acao = RegrasChamada::AcaoLote::Falta;
    p.naoSobrescreve = false;
    Transacao desfeita(db);
    QElapsedTimer relogio;
    relogio.start();
    const DadosChamada::ResultadoGeracao r =
        DadosChamada::geraChamadas(db, p, RestricaoProfessor::doUsuario(p.ano), [](const QString &, int, int) {
            QCoreApplication::processEvents(); // as the wait window does
        });
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!r.ok || r.registros != esperadas)
        qFatal("geração: %s (%d registros)", qPrintable(r.erro), r.registros);
    return ms;
}

// The same rows with multi-row inserts of their values; milliseconds. Undone afterwards.
double insereDireto(const QSqlDatabase &db, const QStringList &alunos)
{
    const QList<QDate> dias = diasDaGeracao();
    QStringList comandos, aulas, linhas;
    for (const QDate &d : dias) {
        const QString data = d.toString(Qt::ISODate);
        for (int s = 1; s <= EscolaBench::Disciplinas; ++s) {
            aulas << QStringLiteral("('%1', '%2', '%3')").arg(data, Turma, codigo(s));
            for (const QString &a : alunos)
                linhas << QStringLiteral("('%1', '%2', '%3', '%4', 'F', 'F', 'F', 'F', 'F')")
                              .arg(data, Turma, codigo(s), a);
        }
    }
    comandos << QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ") + aulas.join(u',');
    for (qsizetype i = 0; i < linhas.size(); i += 2000)
        comandos << QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1, Ch2, Ch3, Ch4, Ch5) "
                                   "values ")
                        + linhas.mid(i, 2000).join(u',');
    Transacao desfeita(db);
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    for (const QString &c : std::as_const(comandos))
        if (!q.exec(c))
            qFatal("insert direto");
    return relogio.nsecsElapsed() / 1e6;
}

// A year of roll call of class 1 in subject 1 for the sheets: a row per student and weekday,
// one period in five absent, a remark now and then; two lessons on Monday, one on Wednesday
// and Friday in the timetable; two holidays.
void anoDeChamada(const BancoTeste &b)
{
    const int ano = anoFichas();
    executa(b, {
                   QStringLiteral("delete from chamada where Turma = '%1' and Data between '%2-01-01' and '%2-12-31'")
                       .arg(Turma)
                       .arg(ano),
                   QStringLiteral("delete from quadro where turma = '%1' and ano = %2").arg(Turma).arg(ano),
                   QStringLiteral("delete from tferiados where data between '%1-01-01' and '%1-12-31'").arg(ano),
                   QStringLiteral("insert into tferiados (data, descricao) values ('%1-04-21', 'TIRADENTES'), "
                                  "('%1-09-07', 'INDEPENDÊNCIA')")
                       .arg(ano),
                   QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) values "
                                  "('21', '%1', 'M', '000001', '000001', %2), ('22', '%1', 'M', '000001', '000001', %2), "
                                  "('41', '%1', 'M', '000001', '000001', %2), ('61', '%1', 'M', '000001', '000001', %2)")
                       .arg(Turma)
                       .arg(ano),
                   QStringLiteral(
                       "insert into chamada (Data, Turma, Disciplina, CodAluno, Observacao, Ch1, Ch2, Ch3, Ch4, Ch5) "
                       "select d.Data, m.Turma, '000001', m.Aluno, if((m.ChamadaN + to_days(d.Data)) % 31 = 0, "
                       "'CHEGOU ATRASADO', null), if((m.ChamadaN + to_days(d.Data)) % 5 = 0, 'F', ''), '', "
                       "if(m.ChamadaN % 7 = 0, 'P', ''), '', '' from (select date_add('%1-02-01', interval seq day) "
                       "as Data from seq_0_to_279) d join (select Aluno, min(Turma) as Turma, min(ChamadaN) as "
                       "ChamadaN from tmatricula1 where Turma = '%2' and Ano = %1 group by Aluno) m where "
                       "dayofweek(d.Data) between 2 and 6")
                       .arg(ano)
                       .arg(Turma),
               });
}

// The sheets of the class through the window; milliseconds. *itens: the items laid out.
double fichas(TF_Faltas_1 &w, int alunos, qsizetype *itens = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    auto lista = w.fichas();
    const int feitas = int(lista.size());
    // laid out as the window prints them: one bundle, the school's logo decoded once
    LoteRelatorios lote;
    for (auto &f : lista)
        lote.adiciona(std::move(f));
    const qsizetype n = lote.itens().size();
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (feitas != alunos)
        qFatal("fichas: %d", feitas);
    if (itens)
        *itens = n;
    return ms;
}

double selectDireto(const QSqlDatabase &db, const QStringList &alunos)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from chamada where CodAluno in ('") + alunos.join(QStringLiteral("','"))
              + QStringLiteral("') and Disciplina = :d and Data >= :de and Data <= :ate"));
    q.bindValue(QStringLiteral(":d"), QStringLiteral("000001"));
    q.bindValue(QStringLiteral(":de"), QDate(anoFichas(), 1, 1));
    q.bindValue(QStringLiteral(":ate"), QDate(anoFichas(), 12, 31));
    if (!q.exec())
        qFatal("select");
    qsizetype soma = 0;
    const int colunas = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            soma += q.value(i).toString().size();
        ++n;
    }
    if (n == 0)
        qFatal("sem linhas");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;

    Escala geracao(QStringLiteral("geração em lote: turma, 12 disciplinas, 200 dias, falta nos 5 tempos / insert "
                                  "direto das mesmas linhas"),
                   2);
    geracao.expoenteMaximo(0.2);
    Escala folhas(QStringLiteral("fichas anuais de uma turma (itens) / SELECT das mesmas linhas da chamada"), 3);
    folhas.expoenteMaximo(0.2);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("ano de chamada das fichas"), QStringLiteral("1"), anoDeChamada);
        const QSqlDatabase db = escola->db();

        Contexto().AnoBase = anoGeracao();
        const QStringList daGeracao = alunosDaTurma(db, anoGeracao());
        const int registros = int(daGeracao.size()) * EscolaBench::Disciplinas * Dias;
        geracao.mede(
            alunos, 3, [&] { return gera(db, registros); }, [&] { return insereDireto(db, daGeracao); });

        Contexto().AnoBase = anoFichas();
        const QStringList daFicha = alunosDaTurma(db, anoFichas());
        TF_Faltas_1 w(nullptr, escola->nomeConexao());
        if (!w.Turma->escolhe(Turma) || !w.Disciplina->escolhe(QStringLiteral("000001")))
            qFatal("turma ou disciplina");
        qsizetype itens = 0;
        folhas.mede(
            alunos, 5, [&] { return fichas(w, int(daFicha.size()), &itens); },
            [&] { return selectDireto(db, daFicha); });
        std::printf("  %lld itens em %lld fichas\n", qlonglong(itens), qlonglong(daFicha.size()));
    }
    return Bench::resumo();
}

// Pending entries of remote-teaching marks against the real server, on a small class whose
// every expected row is worked out by hand below: stored rows with components missing (empty
// or 0), an exempt subject, a transferred student, the general exam's row, rows of another
// class and year; students without any row; the summary per teacher; a teacher's reach; a
// year without settings; the print.
#include "ApoioImpressao.h"
#include "ApoioLancamento.h"
#include "ConsultaLanca.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QStandardItemModel>

using namespace ApoioNotas;
using ApoioLancamento::usuario;

namespace {

// Class 1º ANO A: ANA, BRUNO (exempt from ARTES), CARLA and EVA (transferred), curriculum
// MATEMÁTICA (PAULA), ARTES, PORTUGUÊS. Rows of bimester 1 (DA, AA, TR, T, P):
//   ANA   MATEMÁTICA PAULA 1 1 1 1 1        nothing missing
//   BRUNO MATEMÁTICA PAULA 2 2 2 2 2        nothing missing
//   CARLA MATEMÁTICA PAULA - 1 0 1 1        DA and TR missing
//   ANA   ARTES      RUI   - - - - -        all missing
//   BRUNO ARTES      RUI   1 - - - -        exempt: left out
//   EVA   MATEMÁTICA PAULA - - - - -        transferred: left out
// and ANA's general exam (bimester 6), DANIEL's row (2º ANO B), ANA's row of 2022.
const QStringList kFixture{
    QStringLiteral("insert into taluno (Codigo, Aluno) values ('000005', 'EVA')"),
    QStringLiteral("update taluno set Dispensa01 = '000002' where Codigo = '000002'"),
    QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, Ativo) values ('000005', '000001', 2023, 'N')"),
    QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000005', 2023, '2023-03-01', 'A'), "
                   "('000005', 2023, '2023-06-01', 'T')"),
    QStringLiteral(
        "insert into tdiagnostico (id, aluno, disciplina, professor, ano, bimestre, entregaativ, atividade, trabalho, "
        "teste, prova, provao) values "
        "(1, '000001', '000001', '000001', 2023, 1, 1, 1, 1, 1, 1, null), "
        "(2, '000002', '000001', '000001', 2023, 1, 2, 2, 2, 2, 2, null), "
        "(3, '000003', '000001', '000001', 2023, 1, null, 1, 0, 1, 1, null), "
        "(4, '000001', '000002', '000002', 2023, 1, null, null, null, null, null, null), "
        "(5, '000002', '000002', '000002', 2023, 1, 1, null, null, null, null, null), "
        "(6, '000005', '000001', '000001', 2023, 1, null, null, null, null, null, null), "
        "(7, '000001', '000001', '000001', 2023, 6, null, null, null, null, null, 8), "
        "(8, '000004', '000001', '000001', 2023, 1, null, null, null, null, null, null), "
        "(9, '000001', '000001', '000001', 2022, 1, null, null, null, null, null, null)")};

// "name|bimester|subject|DA AA TR T P as X or -"
QStringList linhas(const Pendencias &p)
{
    QStringList r;
    for (const LinhaPendente &l : p.linhas) {
        QString x;
        for (bool f : l.falta)
            x += f ? u'X' : u'-';
        r << QStringLiteral("%1|%2|%3|%4").arg(l.nomealuno).arg(l.bimestre).arg(l.ndisciplina, x);
    }
    return r;
}

// "teacher|subject|missing/expected|margin"
QStringList resumo(const Pendencias &p)
{
    QStringList r;
    for (const LinhaResumoPendencias &l : p.resumo)
        r << QStringLiteral("%1|%2|%3/%4|%5")
                 .arg(l.nprofessor, l.ndisciplina)
                 .arg(l.npublica)
                 .arg(l.nprevista)
                 .arg(l.margem(), 0, 'f', 1);
    return r;
}

const QStringList kBimestre1{
    "ANA|1|MATEMÁTICA|-----",  "ANA|1|ARTES|XXXXX",       "ANA|1|PORTUGUÊS|XXXXX",   "BRUNO|1|MATEMÁTICA|-----",
    "BRUNO|1|PORTUGUÊS|XXXXX", "CARLA|1|MATEMÁTICA|X-X--", "CARLA|1|ARTES|XXXXX",     "CARLA|1|PORTUGUÊS|XXXXX",
    "EVA|1|ARTES|XXXXX",       "EVA|1|PORTUGUÊS|XXXXX"};

} // namespace

class TesteConsultaLanca : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bimestreDeTodasAsDisciplinas();
    void soSemLancamento();
    void todosOsBimestres();
    void anoSemConfiguracao();
    void professorVeSuasDisciplinas();
    void mensagens();
    void impressao();

private:
    void consulta(TF_ConsultaLanca &w, int bimestre);
    std::unique_ptr<BancoTeste> b;
};

void TesteConsultaLanca::init()
{
    b = std::make_unique<BancoTeste>();
    QVERIFY(ApoioLancamento::escola(*b));
    QVERIFY(executa(*b, kFixture));
    usuario(QStringLiteral("O"));
}

// The window on class 1º ANO A, every subject, the bimester (0: "Todas"), "Consultar".
void TesteConsultaLanca::consulta(TF_ConsultaLanca &w, int bimestre)
{
    w.show();
    w.Escolha->escolheTurma(QStringLiteral("000001"));
    if (bimestre == 0)
        w.RbTodas->setChecked(true);
    else
        w.Periodo->escolhe(bimestre);
    QVERIFY(w.ConsultarClick());
}

void TesteConsultaLanca::bimestreDeTodasAsDisciplinas()
{
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    consulta(w, 1);
    QCOMPARE(linhas(w.lista()), kBimestre1);
    // PAULA: 2 missing of 15; students without rows under no teacher
    QCOMPARE(resumo(w.lista()), (QStringList{"N/C|ARTES|10/10|0.0", "N/C|PORTUGUÊS|20/20|0.0",
                                             "PAULA|MATEMÁTICA|2/15|86.7", "RUI|ARTES|5/5|0.0"}));
    // the grids show what was listed
    QCOMPARE(w.ModeloPendentes->rowCount(), kBimestre1.size());
    QCOMPARE(w.ModeloPendentes->index(5, 0).data().toString(), QStringLiteral("000003"));
    QCOMPARE(w.ModeloPendentes->index(5, 4).data().toString(), QStringLiteral("X"));
    QCOMPARE(w.ModeloPendentes->index(5, 5).data().toString(), QString());
    QCOMPARE(w.ModeloResumo->index(2, 2).data().toString(), QStringLiteral("86.7%"));
    // one subject: only its rows
    w.Escolha->escolheDisciplina(QStringLiteral("000003"));
    QVERIFY(w.ConsultarClick());
    QCOMPARE(linhas(w.lista()), (QStringList{"ANA|1|PORTUGUÊS|XXXXX", "BRUNO|1|PORTUGUÊS|XXXXX",
                                             "CARLA|1|PORTUGUÊS|XXXXX", "EVA|1|PORTUGUÊS|XXXXX"}));
    QCOMPARE(resumo(w.lista()), QStringList{"N/C|PORTUGUÊS|20/20|0.0"});
}

void TesteConsultaLanca::soSemLancamento()
{
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    w.CheckSemLancamento->setChecked(true);
    consulta(w, 1);
    QCOMPARE(linhas(w.lista()), (QStringList{"ANA|1|ARTES|XXXXX", "ANA|1|PORTUGUÊS|XXXXX", "BRUNO|1|PORTUGUÊS|XXXXX",
                                             "CARLA|1|ARTES|XXXXX", "CARLA|1|PORTUGUÊS|XXXXX", "EVA|1|ARTES|XXXXX",
                                             "EVA|1|PORTUGUÊS|XXXXX"}));
    // the summary still counts every row
    QCOMPARE(resumo(w.lista()).at(2), QStringLiteral("PAULA|MATEMÁTICA|2/15|86.7"));
}

void TesteConsultaLanca::todosOsBimestres()
{
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    consulta(w, 0);
    // 4 stored rows listed; per bimester 11 student-subject pairs not exempt, of which
    // bimester 1 holds 5 rows (EVA's counts though she is left out): 6 + 3 x 11 more.
    // The general exam's row is no bimester of marks.
    QCOMPARE(w.lista().linhas.size(), 4 + 6 + 33);
    QSet<int> bimestres;
    for (const LinhaPendente &l : w.lista().linhas)
        bimestres.insert(l.bimestre);
    QCOMPARE(bimestres, (QSet<int>{1, 2, 3, 4}));
    QVERIFY(resumo(w.lista()).contains(QStringLiteral("PAULA|MATEMÁTICA|2/15|86.7")));
    QVERIFY(resumo(w.lista()).contains(QStringLiteral("N/C|ARTES|55/55|0.0")));
    QCOMPARE(linhas(w.lista()).mid(0, 4), (QStringList{"ANA|1|MATEMÁTICA|-----", "ANA|1|ARTES|XXXXX",
                                                       "ANA|1|PORTUGUÊS|XXXXX", "ANA|2|MATEMÁTICA|XXXXX"}));
}

void TesteConsultaLanca::anoSemConfiguracao()
{
    QVERIFY(b->exec(QStringLiteral("delete from tanounidade")));
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    w.show();
    QStringList itens;
    for (QAbstractButton *r : w.Periodo->Grupo->buttons())
        itens << r->text();
    QCOMPARE(itens, (QStringList{"1", "2", "3", "4", "5", "Todas"}));
    QVERIFY(w.Periodo->Grupo->button(1)->isChecked());
    // "4" is bimester 4, not every bimester
    consulta(w, 4);
    QCOMPARE(w.lista().linhas.size(), 11);
    for (const LinhaPendente &l : w.lista().linhas)
        QCOMPARE(l.bimestre, 4);
    // "Todas" covers the first four bimesters
    consulta(w, 0);
    QCOMPARE(w.lista().linhas.size(), 4 + 6 + 33);
}

void TesteConsultaLanca::professorVeSuasDisciplinas()
{
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    consulta(w, 1);
    QCOMPARE(linhas(w.lista()),
             (QStringList{"ANA|1|MATEMÁTICA|-----", "BRUNO|1|MATEMÁTICA|-----", "CARLA|1|MATEMÁTICA|X-X--"}));
    QCOMPARE(resumo(w.lista()), QStringList{"PAULA|MATEMÁTICA|2/15|86.7"});
    // a class not the teacher's cannot be chosen
    Mensagens::Gravador msgs;
    w.Escolha->escolheTurma(QStringLiteral("000002"));
    QCOMPARE(w.Escolha->turma(), QStringLiteral("000001"));
}

void TesteConsultaLanca::mensagens()
{
    Mensagens::Gravador msgs;
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    w.show();
    QCOMPARE(w.Escolha->EditDisciplina->text(), QStringLiteral("Todas as disciplinas"));
    QCOMPARE(w.Periodo->Grupo->buttons().size(), 5);   // four bimesters of 2023 and "Todas"
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Pendência não gerada ou inexistente!"));
    QVERIFY(!w.ConsultarClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a turma!"));
    // a class with nothing pending lists nothing and prints nothing
    QVERIFY(b->exec(QStringLiteral("delete from titemturma where Turma = '000002'")));
    QVERIFY(b->exec(QStringLiteral("delete from tdiagnostico where aluno = '000004'")));
    w.Escolha->escolheTurma(QStringLiteral("000002"));
    QVERIFY(w.ConsultarClick());
    QVERIFY(w.lista().linhas.isEmpty());
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Pendência não gerada ou inexistente!"));
}

void TesteConsultaLanca::impressao()
{
    TF_ConsultaLanca w(nullptr, b->nomeConexao());
    consulta(w, 1);
    std::unique_ptr<Relatorio> r;
    w.aoImprimir = [&](std::unique_ptr<Relatorio> x) { r = std::move(x); };
    QVERIFY(w.ImprimirClick());
    QVERIFY(r);
    const auto id = ApoioImpressao::porId(r->itens());
    QCOMPARE(id.value("lbTitulo"), QStringList{"RELAÇÃO DE LANÇAMENTOS PENDENTES"});
    QCOMPARE(id.value("Turma"), QStringList{"1º ANO A"});
    QCOMPARE(id.value("lbNumPagina"), QStringList{"1 de 1"});
    QCOMPARE(id.value("nomealuno").size(), kBimestre1.size());
    QCOMPARE(id.value("bimestre").first(), QStringLiteral("1"));
    QCOMPARE(id.value("ndisciplina").mid(5, 1), QStringList{"MATEMÁTICA"});
    QCOMPARE(id.value("DA").mid(5, 1), QStringList{"X"});
    QCOMPARE(id.value("AA").mid(5, 1), QStringList{""});
    QCOMPARE(id.value("TR").mid(5, 1), QStringList{"X"});
    QCOMPARE(id.value("nprofessor"), (QStringList{"N/C", "N/C", "PAULA", "RUI"}));
    QCOMPARE(id.value("ndisciplinaResumo"), (QStringList{"ARTES", "PORTUGUÊS", "MATEMÁTICA", "ARTES"}));
    QCOMPARE(id.value("margem"), (QStringList{"0.0%", "0.0%", "86.7%", "0.0%"}));
}

QTEST_MAIN(TesteConsultaLanca)
#include "tst_consultalanca.moc"

// The student lists taken from the register: rural zone and health conditions of ticked
// classes, addresses and phones gathered by hand or by class, body-mass index with the
// average, birthdays of a month and birth dates in a period.
#include "AlunoRural.h"
#include "ApoioListas.h"
#include "Aniversario.h"
#include "EditData.h"
#include "Enderecos.h"
#include "MassaMuscular.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Six students for lists that mostly read taluno. Class 000002 is put into tturmaano before
// 000001, so a list in order of description cannot come from the order of insertion. BRUNO is
// enrolled in 2026 under Codigo 2 and in 2025 under Codigo 6: his latest enrolment is the one of
// the higher year, not of the higher code. EVA is enrolled in 2025 alone and HUGO never. CAIO has
// no height and DORA a height of 0, two different cases for the index.
const char *const kDados[] = {
    "update tempresa set Empresa = 'ESCOLA MODELO', Cabecalho3 = 'SECRETARIA DE EDUCACAO'",
    "insert into tturma (Codigo, Descricao) values ('000001', '1 ANO A'), ('000002', '2 ANO B'), ('000003', '3 ANO C')",
    "insert into tturmaano (ano, turma, turno) values (2026, '000002', 'Tarde'), (2026, '000001', 'Manhã'), "
    "(2025, '000003', 'Tarde')",
    "insert into taluno (Codigo, Aluno, Localizacao, DataNasc, Altura, Peso, aldiabete, allactose, DoencaDiabete, Endereco, "
    "Bairro, Cidade, Estado, Telefone, TelTrabalho, MaeTelTrabalho, RespTelTrabalho, Mae, Pai, Responsavel, ParticipaPSl, "
    "ProjetoSocial) values "
    "('000001', 'ANA LIMA', 'R', '2016-02-29', 1.50, 45.00, 'S', 'N', NULL, 'RUA A', 'CENTRO', 'SERRA', 'ES', '1111', "
    "'2222', NULL, '3333', 'MAE ANA', 'PAI ANA', 'AVO ANA', 'S', 'Bolsa Família'), "
    "('000002', 'BRUNO REIS', 'R', '2015-02-10', 1.20, 30.00, 'N', 'S', NULL, 'RUA B', NULL, 'SERRA', NULL, NULL, NULL, "
    "'4444', NULL, 'MAE BRUNO', NULL, NULL, 'N', 'Bolsa Família'), "
    "('000003', 'CAIO MELO', 'U', '2015-03-01', NULL, 50.00, NULL, NULL, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL), "
    "('000004', 'DORA NUNES', 'R', '2014-02-28', 0, 40.00, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, 'S', 'OUTRO PROGRAMA'), "
    "('000005', 'EVA PRADO', 'R', '2014-03-01', NULL, NULL, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL), "
    "('000006', 'HUGO DIAS', 'U', '2014-06-01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL)",
    "insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) values "
    "(1, '000001', 'ANA LIMA', '000001', '1 ANO A', 2026), (2, '000002', 'BRUNO REIS', '000001', '1 ANO A', 2026), "
    "(3, '000003', 'CAIO MELO', '000001', '1 ANO A', 2026), (4, '000004', 'DORA NUNES', '000002', '2 ANO B', 2026), "
    "(5, '000005', 'EVA PRADO', '000003', '3 ANO C', 2025), (6, '000002', 'BRUNO REIS', '000003', '3 ANO C', 2025)",
};

// Ticks the classes of the rural list by their descriptions; false when one is missing.
bool marca(TF_AlunoRural &w, const QStringList &turmas)
{
    // Items not asked for are unticked, so a call replaces an earlier selection instead of adding
    // to it. The count is compared with the number of names asked for: a name absent from the list
    // leaves it short and the caller's QVERIFY fails before the report is built.
    int marcadas = 0;
    for (int i = 0; i < w.ListaTurmas->count(); ++i) {
        QListWidgetItem *item = w.ListaTurmas->item(i);
        const bool sim = turmas.contains(item->text());
        item->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
        marcadas += sim;
    }
    return marcadas == turmas.size();
}

// A ticked item gets a "*" after its text, so one comparison checks the descriptions, their order
// and the ticks together: "1 ANO A" without a star also states that it is not ticked.
QStringList textosDaLista(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
    return r;
}

// Reads the column in the table's present order, which lets the tests see how it is sorted. The
// loop moves the table's cursor and leaves it past the last row.
QStringList coluna(TabelaMemoria *t, const QString &campo)
{
    QStringList r;
    for (t->First(); !t->Eof(); t->Next())
        r << t->FieldByName(campo).AsString();
    return r;
}

} // namespace

class TesteListasRegistro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // This runs before each test function and each data row, so rows that a test adds, such as
    // DORA's second enrolment in rural(), are inserted by that test itself. A refused statement is
    // shown as the failure message.
    void init()
    {
        preparaListas(f);
        for (const char *s : kDados)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    }
    void cleanup() { f.encerra(); }

    void ruralTurmasDoAno();
    void rural_data();
    void rural();
    void ruralSemAlunos();
    void ruralDoProfessor();
    void enderecosAdicionaERemove();
    void enderecosGera();
    void enderecosBolsaFamilia();
    void massaMuscular();
    void massaMuscularVazia();
    void aniversarios_data();
    void aniversarios();
    void nascidosNoPeriodo();

private:
    BaseCadastro f;
};

void TesteListasRegistro::ruralTurmasDoAno()
{
    TF_AlunoRural w(f.con);
    QCOMPARE(w.EditAno->value(), 2026);
    // the year's classes by description, none ticked
    QCOMPARE(textosDaLista(w.ListaTurmas), (QStringList{"1 ANO A", "2 ANO B"}));
    // The tick is set so that the change of year has something to lose: going to 2025 and back
    // rebuilds the list, and "2 ANO B" must come back without its star.
    QVERIFY(marca(w, {QStringLiteral("2 ANO B")}));
    w.EditAno->setValue(2025);
    QCOMPARE(textosDaLista(w.ListaTurmas), QStringList{QStringLiteral("3 ANO C")});
    w.EditAno->setValue(2026);
    QCOMPARE(textosDaLista(w.ListaTurmas), (QStringList{"1 ANO A", "2 ANO B"}));
    // nothing ticked
    Mensagens::Gravador msgs;
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma")});
}

void TesteListasRegistro::rural_data()
{
    // tipo 0 asks for the rural zone and 1 for the health conditions. The last two columns hold
    // the marks expected per student; they are empty lists for tipo 0, where those columns are not
    // printed at all.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("lactose");
    QTest::addColumn<QStringList>("diabetes");
    // DORA is enrolled in both classes ticked: once, under the first of the list
    QTest::newRow("zona rural") << 0 << 0 << QStringList{"000001", "000002", "000004"} << QStringList{} << QStringList{};
    // ANA is marked through aldiabete and CAIO through DoencaDiabete, so either field counts as
    // diabetes; BRUNO is marked through allactose. CAIO lives in the urban zone and still appears,
    // since the zone plays no part in this kind of list. DORA has no condition and is left out.
    QTest::newRow("diabetes e lactose") << 1 << 0 << QStringList{"000001", "000002", "000003"}
                                        << QStringList{"", "X", ""} << QStringList{"X", "", "X"};
}

void TesteListasRegistro::rural()
{
    QFETCH(int, tipo);
    QFETCH(int, ordem);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, lactose);
    QFETCH(QStringList, diabetes);
    // This gives DORA a second enrolment of 2026, in class 000001 besides her class 000002. Both
    // classes are ticked below, so without removing repeated students she would be listed twice.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) values "
                                         "(7, '000004', 'DORA NUNES', '000001', '1 ANO A', 2026)")));
    TF_AlunoRural w(f.con);
    QVERIFY(marca(w, {QStringLiteral("1 ANO A"), QStringLiteral("2 ANO B")}));
    w.RadioTipo->button(tipo)->click();
    w.RadioOrdem->button(ordem)->click();
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")),
             QStringList{tipo == 0 ? QStringLiteral("RELAÇÃO DE ALUNOS DA ZONA RURAL")
                                   : QStringLiteral("RELAÇÃO DE ALUNOS DIABETES/INTOLERÂNCIA LACTOSE")});
    QCOMPARE(itens.value(QStringLiteral("Aluno")), codigos);
    // The class name heads a group and is printed once for it. With DORA moved under the first
    // class nobody is left for "2 ANO B", so no second heading appears.
    QCOMPARE(itens.value(QStringLiteral("Turma1")), QStringList{QStringLiteral("1 ANO A")});
    QCOMPARE(itens.value(QStringLiteral("lbTurma")), QStringList{QStringLiteral("TURMA:")});
    QCOMPARE(itens.value(QStringLiteral("lactose")), lactose);
    QCOMPARE(itens.value(QStringLiteral("diabetes")), diabetes);
    // The heading of the health columns must be present for tipo 1 and absent for tipo 0, so both
    // cases share this line.
    QCOMPARE(itens.contains(QStringLiteral("cab_lactose")), tipo == 1);
    QCOMPARE(itens.value(QStringLiteral("cab_Aluno1")), QStringList{QStringLiteral("ALUNO")});
    // The QStringList made from a number and a text repeats the text: three students give three
    // times "000001". It shows that DORA's row carries the first class and not her own 000002.
    QCOMPARE(coluna(w.TblAlunoRural, QStringLiteral("Turma")), QStringList(codigos.size(), QStringLiteral("000001")));
    // the spin's year is the list's own: the working year stays
    QCOMPARE(Contexto().AnoBase, 2026);
}

void TesteListasRegistro::ruralSemAlunos()
{
    TF_AlunoRural w(f.con);
    // The year comes first because it refills the list of classes: "3 ANO C" exists in 2025 only
    // and could not be ticked while 2026 is shown.
    w.EditAno->setValue(2025);
    QVERIFY(marca(w, {QStringLiteral("3 ANO C")}));
    // the class of 2025 holds BRUNO and EVA, both of the rural zone
    auto r = w.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Aluno")), (QStringList{"000002", "000005"}));
    QCOMPARE(Contexto().AnoBase, 2026);
    // a class with nobody of the kind asked for
    w.EditAno->setValue(2026);
    QVERIFY(marca(w, {QStringLiteral("2 ANO B")}));
    // DORA is the only student of "2 ANO B" and lives in the rural zone, so the list of kind 0
    // would find her. Asking for the health conditions leaves it empty and brings the message.
    w.RadioTipo->button(1)->click();
    Mensagens::Gravador msgs;
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Turma(s) sem alunos da zona rural.")});
}

void TesteListasRegistro::ruralDoProfessor()
{
    // The lists are prepared again for a user of type "P", which init() did not do, and the data
    // is loaded a second time.
    f.encerra();
    preparaListas(f, QStringLiteral("P"));
    for (const char *s : kDados)
        QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    // the teacher's classes of any year, among the classes of the spin's year
    QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                                         "('000010', '000002', '000001', 2024)")));
    Contexto().ProfessorVinculado = QStringLiteral("000010");
    TF_AlunoRural w(f.con);
    QCOMPARE(textosDaLista(w.ListaTurmas), QStringList{QStringLiteral("2 ANO B")});
    Contexto().ProfessorVinculado.clear();
    // Clearing the link in the context does not touch the form, so the classes are loaded again by
    // hand. Without a linked teacher the list must be empty, not hold all classes of the year.
    w.CarregaTurmas();
    QCOMPARE(textosDaLista(w.ListaTurmas), QStringList{});
}

void TesteListasRegistro::enderecosAdicionaERemove()
{
    TF_Enderecos w(f.con);
    QVERIFY(w.TblEnderecos->IsEmpty());
    // a student of the working year, then one not enrolled in it
    QVERIFY(w.EditAluno->escolhe(QStringLiteral("000001")));
    w.BtAdicionaClick();
    QVERIFY(w.EditAluno->escolhe(QStringLiteral("000005")));
    w.BtAdicionaClick();
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("Aluno")), (QStringList{"ANA LIMA", "EVA PRADO"}));
    // The class is looked up in the working year, 2026. EVA's enrolment is of 2025, so she can
    // still be added by hand but shows "N/M" in place of a class.
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("turma")), (QStringList{"1 ANO A", "N/M"}));
    // The grid shows the same table, so both additions must appear in it without any further call.
    QCOMPARE(w.Grade->model()->rowCount(), 2);
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS - ENDEREÇOS / TELEFONES")});
    QCOMPARE(itens.value(QStringLiteral("Cabecalho3")), QStringList{QStringLiteral("SECRETARIA DE EDUCACAO")});
    QCOMPARE(itens.value(QStringLiteral("Endereco")), (QStringList{"RUA A", ""}));
    QCOMPARE(itens.value(QStringLiteral("mae")), (QStringList{"MAE ANA", ""}));
    QCOMPARE(itens.value(QStringLiteral("pai")), (QStringList{"PAI ANA", ""}));
    QCOMPARE(itens.value(QStringLiteral("responsavel")), (QStringList{"AVO ANA", ""}));
    // the phone line holds the phones that are filled, and nothing of the row before
    QCOMPARE(itens.value(QStringLiteral("Telefones")),
             (QStringList{QStringLiteral("Telefone: 1111  Tel. Trabalho (Pai): 2222  Tel. Responsável: 3333"), QString()}));
    for (const char *c : {"cab_Codigo", "cab_Aluno", "cab_Endereco", "cab_Bairro", "cab_Cidade", "cab_Cep", "lb_turma",
                          "lb_mae", "lb_pai", "lb_responsavel"})
        QVERIFY2(itens.contains(QLatin1String(c)), c);
    // the selected row goes, then all of them
    w.Grade->selectRow(0);
    // Removal acts on the row selected in the grid, hence selectRow(0) before it. That row is ANA,
    // and EVA's 000005 is what remains.
    w.BtRemoveClick();
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("Codigo")), QStringList{QStringLiteral("000005")});
    w.BtRemoveTodosClick();
    QVERIFY(w.TblEnderecos->IsEmpty());
}

void TesteListasRegistro::enderecosGera()
{
    TF_Enderecos w(f.con);
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000001")));
    Mensagens::Gravador msgs;
    // The answers to the questions are queued before the click that asks them. The question is
    // recorded even when the answer is no, and a refusal must leave the table as it was.
    msgs.responde({false});
    w.BtGeraClick();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Tem certeza que deseja gerar tabela para os alunos da turma 1 ANO A ?")});
    QVERIFY(w.TblEnderecos->IsEmpty());
    // generated twice: the rows already there stay, the class's students come again
    msgs.responde({true, true});
    w.BtGeraClick();
    w.BtGeraClick();
    // Class 000001 has three students of 2026, so two runs give 6 rows: generating adds to the
    // table and neither clears it nor looks for repeated students.
    QCOMPARE(w.TblEnderecos->RecordCount(), 6);
    // Choosing an order sorts the rows already in the table. The repeated students come to stand
    // side by side, which shows that the sort covers both runs together.
    w.RadioOrdem->button(1)->click();
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("Aluno")),
             (QStringList{"ANA LIMA", "ANA LIMA", "BRUNO REIS", "BRUNO REIS", "CAIO MELO", "CAIO MELO"}));
    // every enrolled student of the year, after the other question
    w.BtRemoveTodosClick();
    // With no class chosen the next click asks about all students, a different question. The
    // messages are cleared first so that the comparison sees that question alone.
    w.EditTurma->limpa();
    msgs.limpa();
    msgs.responde({true});
    w.BtGeraClick();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Tem certeza que deseja gerar tabela para todos os alunos?")});
    w.RadioOrdem->button(0)->click();
    // Only enrolments of 2026 count: EVA and HUGO stay out, and BRUNO appears once in spite of his
    // second enrolment in 2025.
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("Codigo")), (QStringList{"000001", "000002", "000003", "000004"}));
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("turma")), (QStringList{"1 ANO A", "1 ANO A", "1 ANO A", "2 ANO B"}));
    auto r = w.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Codigo")), (QStringList{"000001", "000002", "000003", "000004"}));
    // Each phone after the first kind brings its own two leading spaces as separator. BRUNO has
    // only his mother's work phone, so the line starts with them, while ANA's phones above are
    // spaced by the same two.
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Telefones")).at(1), QStringLiteral("  Tel. Trabalho (Mãe): 4444"));
}

void TesteListasRegistro::enderecosBolsaFamilia()
{
    TF_Enderecos w(f.con);
    // The box is ticked before generating because it decides which students enter the table, and
    // the title of the report changes with it.
    w.CheckBolsa->setChecked(true);
    Mensagens::Gravador msgs;
    msgs.responde({true});
    w.BtGeraClick();
    // "Bolsa Família" of a participant; BRUNO does not take part, DORA's programme is another
    QCOMPARE(coluna(w.TblEnderecos, QStringLiteral("Codigo")), QStringList{QStringLiteral("000001")});
    auto r = w.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("lbTitulo")),
             QStringList{QStringLiteral("RELAÇÃO DE ALUNOS - ENDEREÇOS / TELEFONES (BOLSA FAMÍLIA")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("enderecos.pdf"));
    QVERIFY(r->pdf(pdf));
    // Reading the text back from the PDF checks what the file holds, beyond the items kept in
    // memory. The labels are compared through fromUtf8() because of their accents.
    const QString texto = ApoioImpressao::textoPdf(pdf);
    for (const char *t : {"ENDEREÇOS / TELEFONES (BOLSA FAMÍLIA", "ANA LIMA", "MAE ANA", "Tel. Trabalho (Pai): 2222"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

void TesteListasRegistro::massaMuscular()
{
    TF_MassaMuscular w(f.con);
    auto r = w.Relacao();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Alunos x Massa Muscular")});
    QCOMPARE(itens.value(QStringLiteral("Turma")), QStringList{QStringLiteral("Todas as turmas")});
    // All students enrolled in 2026 are listed, even those whose index cannot be worked out; EVA
    // and HUGO are not enrolled in that year.
    QCOMPARE(itens.value(QStringLiteral("Codigo")), (QStringList{"000001", "000002", "000003", "000004"}));
    QCOMPARE(itens.value(QStringLiteral("Peso")), (QStringList{"45.00", "30.00", "50.00", "40.00"}));
    // A NULL height prints an empty text and a height of 0 prints "0.00", so the report keeps
    // apart what is unknown from what was entered as zero.
    QCOMPARE(itens.value(QStringLiteral("Altura")), (QStringList{"1.50", "1.20", "", "0.00"}));
    // no height, or a height of 0: no index, and out of the average
    QCOMPARE(itens.value(QStringLiteral("MassaMuscular")), (QStringList{"20.00", "20.83", "", ""}));
    // The index is weight divided by the square of the height: 45 / (1.50 x 1.50) = 20.00 and 30 /
    // (1.20 x 1.20) = 20.83. Their average is 20.42, divided by 2 and not by the 4 students of the
    // total; a height of 0 must be kept out before the division.
    QCOMPARE(itens.value(QStringLiteral("Media")), QStringList{QStringLiteral("20.42")});
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("4")});
    QCOMPARE(itens.value(QStringLiteral("DataNasc")).at(0), QStringLiteral("29/02/2016"));
    // one class by name: nobody with an index, the average empty
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000002")));
    w.RadioOrdem->button(1)->click();
    r = w.Relacao();
    QVERIFY(r);
    itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("Turma")), QStringList{QStringLiteral("2 ANO B")});
    QCOMPARE(itens.value(QStringLiteral("Aluno")), QStringList{QStringLiteral("DORA NUNES")});
    // DORA is alone in this class and has no index, so there is nothing to divide by. The average
    // is printed as one empty text rather than as 0.00.
    QCOMPARE(itens.value(QStringLiteral("Media")), QStringList{QString()});
}

void TesteListasRegistro::massaMuscularVazia()
{
    TF_MassaMuscular w(f.con);
    Mensagens::Gravador msgs;
    Contexto().AnoBase = 2025;
    // Class 000003 belongs to 2025 in tturmaano, so it is chosen while the working year is 2025.
    // The year then moves to 2024, where nobody is enrolled, and the chosen class stays in the
    // form, which brings the message for an empty class.
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000003")));
    Contexto().AnoBase = 2024;
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma."));
    w.EditTurma->limpa();
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), Relatorio::mensagemVazia());
    // One message for each of the two failed calls, so neither of them shows both texts.
    QCOMPARE(msgs.textos().size(), 2);
}

void TesteListasRegistro::aniversarios_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("matriculados");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("alunos");
    // born on 29 February: listed in February
    QTest::newRow("fevereiro por nome") << 2 << false << 1 << QStringList{"ANA LIMA", "BRUNO REIS", "DORA NUNES"};
    QTest::newRow("março") << 3 << false << 1 << QStringList{"CAIO MELO", "EVA PRADO"};
    // CAIO and EVA were both born on 1 March. EVA is enrolled in 2025 only, so the box for
    // enrolled students, which looks at the working year 2026, removes her.
    QTest::newRow("março, matriculados") << 3 << true << 1 << QStringList{"CAIO MELO"};
    QTest::newRow("fevereiro por código") << 2 << true << 0 << QStringList{"ANA LIMA", "BRUNO REIS", "DORA NUNES"};
    // An empty list of names tells aniversarios() to expect the message instead of a report.
    QTest::newRow("dezembro") << 12 << false << 1 << QStringList{};
}

void TesteListasRegistro::aniversarios()
{
    QFETCH(int, mes);
    QFETCH(bool, matriculados);
    QFETCH(int, ordem);
    QFETCH(QStringList, alunos);
    TF_Aniversario w(f.con);
    // The form opens on January and ordered by name. Both are checked before the data row changes
    // them.
    QCOMPARE(w.EditMes->value(), 1);
    QCOMPARE(w.RadioOrdem->checkedButton()->text(), QStringLiteral("Nome"));
    w.EditMes->setValue(mes);
    w.CheckMatriculados->setChecked(matriculados);
    w.RadioOrdem->button(ordem)->click();
    Mensagens::Gravador msgs;
    auto r = w.Relacao();
    // A month without birthdays gives a null report, so the test must end here; the checks below
    // read from the report.
    if (alunos.isEmpty()) {
        QVERIFY(!r);
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não tem aniversariantes para esse mês.")});
        return;
    }
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem dos Aniversáriantes do Mês")});
    QCOMPARE(itens.value(QStringLiteral("Aluno")), alunos);
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QString::number(alunos.size())});
    // Both February rows list ANA, BRUNO and DORA in the same order, so one expectation serves
    // them. The state is added after " - " only when filled: ANA has SERRA and ES, BRUNO has no
    // state, DORA has neither.
    if (mes == 2)
        QCOMPARE(itens.value(QStringLiteral("Cidade")), (QStringList{"SERRA - ES", "SERRA", ""}));
}

void TesteListasRegistro::nascidosNoPeriodo()
{
    TF_PeriodoAnive w(f.con);
    Mensagens::Gravador msgs;
    // The limits are set the wrong way round, 01/03/2015 to 28/02/2014. Filtro() refuses such a
    // period with a message of its own, so it is not mistaken for a period in which nobody was
    // born.
    w.EditInicio->setData(QDate(2015, 3, 1));
    w.EditFim->setData(QDate(2014, 2, 28));
    QVERIFY(!w.Filtro());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("A data final do período não pode ser anterior à data inicial.")});
    // both limit days included; the class of the latest enrolment, or "Não matriculado"
    w.EditInicio->setData(QDate(2014, 2, 28));
    w.EditFim->setData(QDate(2015, 3, 1));
    auto r = w.Filtro();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS PELA DATA DE NASCIMENTO")});
    QCOMPARE(itens.value(QStringLiteral("lbPeriodo")), QStringList{QStringLiteral("Período: 28/02/2014 a 01/03/2015")});
    // DORA was born on the first day of the period and CAIO on the last, so they prove that both
    // limits count. ANA, born in 2016, is outside. HUGO, who has no enrolment, is still listed
    // because the search starts from the register.
    QCOMPARE(itens.value(QStringLiteral("Aluno")), (QStringList{"BRUNO REIS", "CAIO MELO", "DORA NUNES", "EVA PRADO", "HUGO DIAS"}));
    // The class is followed by its year. BRUNO must show "1 ANO A - 2026" although his enrolment
    // of 2025 has the higher Codigo, 6 against 2, and EVA shows her class of 2025 because she has
    // no later one.
    QCOMPARE(itens.value(QStringLiteral("Turma")),
             (QStringList{"1 ANO A - 2026", "1 ANO A - 2026", "2 ANO B - 2026", "3 ANO C - 2025", "Não matriculado"}));
    QCOMPARE(itens.value(QStringLiteral("DataNasc")).at(2), QStringLiteral("28/02/2014"));
    // only the students enrolled in the working year
    w.CheckMatriculados->setChecked(true);
    r = w.Filtro();
    QVERIFY(r);
    // Of the five, EVA goes because her enrolment is of 2025 and HUGO because he has none. Having
    // been enrolled at some time is not enough.
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Codigo")), (QStringList{"000002", "000003", "000004"}));
    // nobody born in the period
    w.EditInicio->setData(QDate(2020, 1, 1));
    w.EditFim->setData(QDate(2020, 12, 31));
    msgs.limpa();
    QVERIFY(!w.Filtro());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
}

// The main() made here creates the application object that the widgets need before the tests run.
// The output of moc follows because the class with Q_OBJECT lives in this source file.
QTEST_MAIN(TesteListasRegistro)
#include "tst_listasregistro.moc"
